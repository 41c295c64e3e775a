#pragma once
// The player of one sound on its own mixer channel of the open device: playing again restarts it
// on that channel, so a sound never has two voices. Its output volume is its own volume times
// the linear gain of its mixer group.
#include <cstdint>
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
    // A playing sound goes on at the new speed from where it is (its position is worked out from
    // the time it has played; the channel restarts on a resampled copy from there).
    void SetPitch(float pitch) override;
    float Pitch() const override { return pitch_; }

    void OnGroupGainChanged() override { ApplyVolume(); }

    int channel() const { return channel_; }

private:
    // The channel while the device it was acquired from is still open, else -1.
    int LiveChannel() const;
    void ApplyVolume();
    // The recording at the current pitch (the original for 1).
    std::shared_ptr<AudioClip> ClipForPitch();
    // Starts the channel on clip, which begins at startFrame of the original recording.
    void Start(std::shared_ptr<AudioClip> clip, double startFrame);

    std::shared_ptr<AudioMixer> mixer_;
    MixerGroup group_;
    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<AudioClip> pitched_;  // clip_ at pitchedFor_
    float pitchedFor_ = 1.0f;
    std::shared_ptr<AudioClip> playing_;  // what the channel plays; kept alive while it does
    double startFrame_ = 0;               // the frame of the original at which playing_ begins
    float playingPitch_ = 1.0f;
    std::uint64_t startCounter_ = 0;      // SDL performance counter at the start
    bool loop_;
    int channel_;
    int generation_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
};

}  // namespace Spatium
