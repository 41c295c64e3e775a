#pragma once
// The player of one sound on its own mixer channel of the open device: playing again restarts it
// on that channel, so a sound never has two voices. Its output volume is its own volume times
// the linear gain of its mixer group.
#include <memory>

#include "audio/AudioClip.h"
#include "audio/AudioMixer.h"
#include "audio/PlaybackSource.h"

namespace Spatium {

class MixerSource : public PlaybackSource, public AudioMixer::Listener {
public:
    // The source keeps the mixer alive: it may outlive the audio manager (the synthesiser holds
    // the depth-crossing sound).
    MixerSource(std::shared_ptr<AudioMixer> mixer, MixerGroup group, std::shared_ptr<AudioClip> clip, bool loop);
    ~MixerSource() override;

    void Play() override;
    void Stop() override;
    bool IsPlaying() const override;
    void SetVolume(float volume) override;
    float Volume() const override { return volume_; }
    // Applies from the next start: the device has no speed control for a playing channel.
    void SetPitch(float pitch) override { pitch_ = pitch; }
    float Pitch() const override { return pitch_; }

    void OnGroupGainChanged() override { ApplyVolume(); }

    int channel() const { return channel_; }

private:
    // The channel while the device it was acquired from is still open, else -1.
    int LiveChannel() const;
    void ApplyVolume();
    const AudioClip* ClipForPitch();

    std::shared_ptr<AudioMixer> mixer_;
    MixerGroup group_;
    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<AudioClip> pitched_;  // clip_ at pitchedFor_
    float pitchedFor_ = 1.0f;
    bool loop_;
    int channel_;
    int generation_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
};

}  // namespace Spatium
