#pragma once
// One entry of the sound table: the name code plays it by, its recording and how it plays.
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioMixer.h"
#include "audio/PlaybackSource.h"

namespace Spatium {

struct Sound {
    std::string Name;
    std::string Clip;  // file name of the recording in the sounds folder
    float Volume = 0.75f;
    float Pitch = 1.0f;
    bool Loop = false;
    Spatium::MixerGroup MixerGroup = Spatium::MixerGroup::SFX;
    // Made when the audio manager wakes; shared with the synthesiser for the depth-crossing sound.
    std::shared_ptr<PlaybackSource> Source;
};

// Names the code plays.
namespace SoundNames {
inline constexpr const char* MainMenuMusic = "mainMenuMusic";
inline constexpr const char* Win = "win";
inline constexpr const char* Lose = "lose";
inline constexpr const char* Woosh = "woosh";
inline constexpr const char* DrumFill1 = "drumFill1";
inline constexpr const char* DrumFill2 = "drumFill2";
inline constexpr const char* DepthCrossing = "depthCrossing";
inline constexpr const char* Confetti = "confetti";
}  // namespace SoundNames

// The game's table: every name above with its recording "<name>.wav". The depth-crossing sound is
// in no group: the synthesiser sets its volume to the sonification volume itself.
std::vector<Sound> DefaultSoundTable();

}  // namespace Spatium
