#pragma once
// A sonification back end: receives positions, the volume and the mute state from the audio manager.
#include <glm/vec3.hpp>

#include "audio/Address.h"
#include "audio/AxisType.h"
#include "engine/core/Component.h"

namespace Spatium {

class PDManager : public Engine::Component {
public:
    virtual void SendPosition(Address address, glm::vec3 position, glm::vec3 referenceSize, AxisType axisType) = 0;
    virtual void SendVolume(float volume) = 0;
    virtual void MuteSound(bool isMuted) = 0;
};

}  // namespace Spatium
