#pragma once
// The nut: tells the sonification where it lies, as the position of the shell that holds it in
// the grid's own axes.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Spatium {

class NutBehaviour : public Engine::Component {
public:
    // The target position sent: clamped into the spawn area, tiny values zeroed, z negated.
    glm::vec3 SonificationPosition() const;
    void UpdateSonification();
};

}  // namespace Spatium
