/*
 * Plays one clip on one SDL_mixer channel that it holds for its lifetime. Play and SetPitch both
 * go through Start, which records when, where and at what pitch playback began; SetPitch later
 * works out the current position from that record. Volume changes, from the sound or its mixer
 * group, meet in ApplyVolume.
 */
#include "audio/MixerSource.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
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
    // Once the device has been closed or replaced, the stored number may belong to someone else.
    // The -1 turns playing, stopping, volume changes and the release into no-ops.
    return AudioDevice::IsOpen() && AudioDevice::Generation() == generation_ ? channel_ : -1;
}

std::shared_ptr<AudioClip> MixerSource::ClipForPitch() {
    if (pitch_ == 1.0f) return clip_;
    // Only the latest resampled copy is cached. If resampling yields nothing, the original clip is
    // played instead.
    if (!pitched_ || pitchedFor_ != pitch_) {
        pitched_ = clip_->Resampled(pitch_);
        pitchedFor_ = pitch_;
    }
    return pitched_ ? pitched_ : clip_;
}

void MixerSource::Start(std::shared_ptr<AudioClip> clip, double startFrame) {
    ApplyVolume();
    // Mix_PlayChannel replaces what the channel played before the old copy is let go.
    Mix_PlayChannel(channel_, clip->chunk(), loop_ ? -1 : 0);
    playing_ = std::move(clip);
    startFrame_ = startFrame;
    playingPitch_ = pitch_;
    startCounter_ = SDL_GetPerformanceCounter();
}

void MixerSource::Play() {
    if (LiveChannel() < 0 || !clip_ || !(pitch_ > 0.0f)) return;
    Start(ClipForPitch(), 0.0);
}

void MixerSource::SetPitch(float pitch) {
    pitch_ = pitch;
    // A pitch of 0 or below, or NaN, is stored but leaves a running sound alone; the next Play
    // then refuses to start.
    if (!(pitch > 0.0f) || pitch == playingPitch_ || !IsPlaying()) return;
    const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    const int frames = clip_->frames();
    // Counted in frames of the original clip: 2 seconds at 48000 Hz and pitch 1 give 96000.
    double position = startFrame_ + seconds * AudioDevice::Frequency() * playingPitch_;
    if (loop_) position = std::fmod(position, static_cast<double>(frames));
    if (position >= frames) return;  // about to end anyway
    const std::shared_ptr<AudioClip> pitched = ClipForPitch();
    // The resampled copy is shorter by the pitch factor, so frame 96000 at pitch 2 lies at 48000.
    // The clamp below keeps a rounded offset inside the copy.
    const auto offset = static_cast<int>(position / pitch_);
    if (std::shared_ptr<AudioClip> rest = pitched->From(std::min(offset, pitched->frames() - 1), loop_)) {
        Start(std::move(rest), position);
    }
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
    // SDL_mixer takes whole steps up to 128: volume 0.5 with a group gain of 0.1 gives 6.4, which
    // rounds to 6.
    Mix_Volume(channel_, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
}

}  // namespace Spatium
