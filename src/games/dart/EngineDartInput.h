#pragma once
// The dart game's input on the input-mapping layer and the main camera.
#include "games/dart/DartServices.h"

namespace Spatium {

class EngineDartInput : public IDartInput {
public:
    // The board plane's distance in front of the camera.
    static constexpr float kBoardDistance = 11.0f;

    bool SubmitDown() override;
    bool PrimaryPointerDown() override;
    glm::vec3 PointerScreenPosition() override;
    glm::vec2 ScreenSize() override;
    glm::vec3 PointerWorldPoint() override;
    glm::vec3 MovementAxes() override;
    bool PointerMoved() override;
};

}  // namespace Spatium
