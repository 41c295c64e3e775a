#pragma once
// The player's volume settings the audio manager applies every frame (each 0 to 1).
namespace Spatium {

struct AudioVolumes {
    float SFXVolume = 0.9f;
    float PDVolume = 0.9f;
    float MusicVolume = 0.9f;
};

}  // namespace Spatium
