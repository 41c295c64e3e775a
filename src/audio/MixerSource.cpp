#include "audio/MixerSource.h"

#include <algorithm>
#include <cmath>

#include <SDL_mixer.h>

#include "audio/AudioDevice.h"

namespace Spatium {

MixerSource::MixerSource(std::shared_ptr<AudioMixer> mixer, MixerGroup group, std::shared_ptr<AudioClip> clip, bool loop)
    : mixer_(std::move(mixer)), group_(group), clip_(std::move(clip)), loop_(loop), channel_(AudioDevice::AcquireChannel()),
      generation_(AudioDevice::Generation()) {
    if (group_ != MixerGroup::None) mixer_->AddListener(group_, this);
    ApplyVolume();
}

MixerSource::~MixerSource() {
    mixer_->RemoveListener(this);
    if (LiveChannel() >= 0) AudioDevice::ReleaseChannel(channel_);
}

int MixerSource::LiveChannel() const {
    return AudioDevice::IsOpen() && AudioDevice::Generation() == generation_ ? channel_ : -1;
}

const AudioClip* MixerSource::ClipForPitch() {
    if (pitch_ == 1.0f || !(pitch_ > 0.0f)) return clip_.get();
    if (!pitched_ || pitchedFor_ != pitch_) {
        // Halt first: the channel may still be playing the copy about to be replaced.
        if (LiveChannel() >= 0) Mix_HaltChannel(channel_);
        pitched_ = clip_->Resampled(pitch_);
        pitchedFor_ = pitch_;
    }
    return pitched_ ? pitched_.get() : clip_.get();
}

void MixerSource::Play() {
    if (LiveChannel() < 0 || !clip_ || !(pitch_ > 0.0f)) return;
    const AudioClip* clip = ClipForPitch();
    ApplyVolume();
    Mix_PlayChannel(channel_, clip->chunk(), loop_ ? -1 : 0);
}

void MixerSource::Stop() {
    if (LiveChannel() >= 0) Mix_HaltChannel(channel_);
}

bool MixerSource::IsPlaying() const { return LiveChannel() >= 0 && Mix_Playing(channel_) != 0; }

void MixerSource::SetVolume(float volume) {
    volume_ = volume;
    ApplyVolume();
}

void MixerSource::ApplyVolume() {
    if (LiveChannel() < 0) return;
    const float groupGain = group_ == MixerGroup::None ? 1.0f : mixer_->GroupGain(group_);
    const float product = volume_ * groupGain;
    const float gain = product > 0.0f ? std::min(product, 1.0f) : 0.0f;  // NaN gives silence
    Mix_Volume(channel_, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
}

}  // namespace Spatium
