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
    // Which way each movement axis "Horizontal", "Vertical", "Depth" was pressed this frame (a
    // key, a pad arrow, a stick pushed past half way): -1, 0 or +1. A tap released before the
    // frame began still counts: a quick tap must move the choice.
    virtual glm::vec3 MovementPresses() { return glm::vec3(0.0f); }
};

// The input layer's buttons, mouse and touches.
class EngineShellInput : public IShellInput {
public:
    bool SubmitDown() override;
    bool PrimaryPointerDown() override;
    bool PrimaryPointerUp() override;
    std::optional<glm::vec2> PointerScreenPosition() override;
    glm::vec3 MovementPresses() override;
};

}  // namespace Spatium
