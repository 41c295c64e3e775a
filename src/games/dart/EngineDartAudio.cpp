/*
 * Forwards the dart game's audio requests to the audio manager, which is looked up again on each
 * call so no pointer to it is kept here.
 */
#include "games/dart/EngineDartAudio.h"

#include "audio/AudioManager.h"

namespace Spatium {

void EngineDartAudio::PlaySound(const std::string& name) {
    if (auto* audio = AudioManager::Instance()) audio->PlaySound(name);
}

void EngineDartAudio::UpdatePosition(SoundAddress address, const glm::vec3& position, const glm::vec3& referenceSize) {
    if (auto* audio = AudioManager::Instance()) {
        // Any address other than Player is passed on as the target.
        audio->UpdatePosition(address == SoundAddress::Player ? Address::Player : Address::Target, position,
                              referenceSize, AxisType::XYZ);
    }
}

void EngineDartAudio::SetGameModeMutedSonification(bool muted) {
    if (auto* audio = AudioManager::Instance()) audio->SetGameModeMutedSonification(muted);
}

}  // namespace Spatium
