#pragma once
// A playback source whose playing state the test decides; counts the starts.
#include "audio/PlaybackSource.h"

namespace Spatium::Testing {

class FakeSource : public PlaybackSource {
public:
    void Play() override {
        ++plays;
        playing = true;
    }
    void Stop() override { playing = false; }
    bool IsPlaying() const override { return playing; }
    void SetVolume(float v) override { volume = v; }
    float Volume() const override { return volume; }
    void SetPitch(float p) override { pitch = p; }
    float Pitch() const override { return pitch; }

    int plays = 0;
    bool playing = false;
    float volume = 1.0f;
    float pitch = 1.0f;
};

}  // namespace Spatium::Testing
