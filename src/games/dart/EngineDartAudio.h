#pragma once
// The dart game's sounds and sonification on the audio manager (silent while there is none).
#include "games/dart/DartServices.h"

namespace Spatium {

class EngineDartAudio : public IDartAudio {
public:
    void PlaySound(const std::string& name) override;
    void UpdatePosition(SoundAddress address, const glm::vec3& position, const glm::vec3& referenceSize) override;
    void SetGameModeMutedSonification(bool muted) override;
};

}  // namespace Spatium
