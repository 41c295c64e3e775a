#pragma once
// What the shell game reads of the player's input: "Submit", the primary pointer button (or a
// finger) going down and coming up, and where the pointer is.
#include <optional>

#include <glm/glm.hpp>

namespace Spatium {

class IShellInput {
public:
    virtual ~IShellInput() = default;
    virtual bool SubmitDown() = 0;
    virtual bool PrimaryPointerDown() = 0;
    virtual bool PrimaryPointerUp() = 0;
    // Screen pixels, y up from the bottom; none without a pointer this frame.
    virtual std::optional<glm::vec2> PointerScreenPosition() = 0;
    // The movement axes "Horizontal", "Vertical", "Depth" (keys and sticks), each -1..1.
    virtual glm::vec3 MovementAxes() { return glm::vec3(0.0f); }
};

// The input layer's buttons, mouse and touches.
class EngineShellInput : public IShellInput {
public:
    bool SubmitDown() override;
    bool PrimaryPointerDown() override;
    bool PrimaryPointerUp() override;
    std::optional<glm::vec2> PointerScreenPosition() override;
    glm::vec3 MovementAxes() override;
};

}  // namespace Spatium
