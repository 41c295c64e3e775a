#pragma once
// The player of one sound: restarts when played again, never adds a second voice.
namespace Spatium {

class PlaybackSource {
public:
    virtual ~PlaybackSource() = default;

    // Starts from the beginning with the current volume and pitch (restarts a playing sound).
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;

    virtual void SetVolume(float volume) = 0;
    virtual float Volume() const = 0;
    // Playback speed factor; a playing sound continues at the new speed.
    virtual void SetPitch(float pitch) = 0;
    virtual float Pitch() const = 0;
};

// A source with no device behind it (headless runs, a clip that failed to load): keeps its settings
// and plays nothing.
class SilentSource : public PlaybackSource {
public:
    void Play() override {}
    void Stop() override {}
    bool IsPlaying() const override { return false; }
    void SetVolume(float volume) override { volume_ = volume; }
    float Volume() const override { return volume_; }
    void SetPitch(float pitch) override { pitch_ = pitch; }
    float Pitch() const override { return pitch_; }

private:
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
};

}  // namespace Spatium
