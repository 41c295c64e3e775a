/*
 * Holds one decibel value per exposed parameter and converts between linear volume and decibels. A
 * change through SetFloat is passed on to the listeners of that group, which then read the new
 * factor back through GroupGain.
 */
#include "audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Spatium {

float VolumeToDecibel(float volume) {
    // Written as a negated test so that NaN ends up here too.
    if (!(volume > 0.0f)) return AudioMixer::kMinDecibel;
    // A volume of 0.5 gives about -6 dB; 0.00001 would give -100 dB and is raised to -80.
    return std::max(20.0f * std::log10(volume), AudioMixer::kMinDecibel);
}

const float* AudioMixer::Parameter(std::string_view name) const {
    if (name == "SFXVolume") return &sfxDecibel_;
    if (name == "MusicVolume") return &musicDecibel_;
    return nullptr;
}

float* AudioMixer::Parameter(std::string_view name) {
    return const_cast<float*>(static_cast<const AudioMixer*>(this)->Parameter(name));
}

bool AudioMixer::SetFloat(std::string_view name, float decibel) {
    float* parameter = Parameter(name);
    if (!parameter) return false;
    // NaN would pass through clamp and never equal the stored value, so it is turned into silence
    // first.
    const float value = std::isnan(decibel) ? kMinDecibel : std::clamp(decibel, kMinDecibel, kMaxDecibel);
    // Callers may set the same value each frame; returning here spares the listeners.
    if (value == *parameter) return true;
    *parameter = value;
    const MixerGroup group = parameter == &sfxDecibel_ ? MixerGroup::SFX : MixerGroup::Music;
    // Listeners may not change the list while being told.
    for (const Entry& e : listeners_) {
        if (e.group == group) e.listener->OnGroupGainChanged();
    }
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibel) const {
    const float* parameter = Parameter(name);
    if (!parameter) return false;
    decibel = *parameter;
    return true;
}

float AudioMixer::GroupDecibel(MixerGroup group) const {
    switch (group) {
        case MixerGroup::SFX: return sfxDecibel_;
        case MixerGroup::Music: return musicDecibel_;
        case MixerGroup::None: break;
    }
    // Sounds without a group get 0 dB, which GroupGain turns into a factor of 1.
    return 0.0f;
}

float AudioMixer::GroupGain(MixerGroup group) const {
    const float decibel = GroupDecibel(group);
    if (decibel <= kMinDecibel) return 0.0f;
    // For example, -20 dB gives 0.1.
    return std::pow(10.0f, decibel / 20.0f);
}

void AudioMixer::AddListener(MixerGroup group, Listener* listener) { listeners_.push_back({group, listener}); }

void AudioMixer::RemoveListener(Listener* listener) {
    // Drops every entry of this listener; one that was never added is simply not found.
    std::erase_if(listeners_, [listener](const Entry& e) { return e.listener == listener; });
}

}  // namespace Spatium
