#pragma once
// The mixer's groups and their exposed gains in decibels ("SFXVolume", "MusicVolume"). A sound's
// output volume is its own volume times its group's linear gain. Main thread only.
#include <string_view>
#include <vector>

namespace Spatium {

enum class MixerGroup { None, SFX, Music };

class AudioMixer {
public:
    static constexpr float kMinDecibel = -80.0f;  // silence
    static constexpr float kMaxDecibel = 20.0f;

    // Told when the gain of its group changes.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnGroupGainChanged() = 0;
    };

    // Sets an exposed parameter (clamped to -80 to 20 dB); false for an unknown name.
    bool SetFloat(std::string_view name, float decibel);
    // Reads an exposed parameter; false for an unknown name.
    bool GetFloat(std::string_view name, float& decibel) const;

    float GroupDecibel(MixerGroup group) const;
    // 10^(dB / 20); exactly 0 at -80 dB, so a muted group is silent.
    float GroupGain(MixerGroup group) const;

    void AddListener(MixerGroup group, Listener* listener);
    void RemoveListener(Listener* listener);

private:
    struct Entry {
        MixerGroup group;
        Listener* listener;
    };
    float* Parameter(std::string_view name);
    const float* Parameter(std::string_view name) const;

    float sfxDecibel_ = 0.0f;
    float musicDecibel_ = 0.0f;
    std::vector<Entry> listeners_;
};

// 20 * log10(volume), or -80 for 0 (and below, or not a number); never below -80.
float VolumeToDecibel(float volume);

}  // namespace Spatium
