#pragma once
// Picking a shell with the pointer: the clickable part of a shell, found by a physics ray from
// the camera through the pointer. The shell under the pointer is hovering; releasing the button
// (or lifting the finger) over it while the game plays chooses it.
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Spatium {

class IShellInput;
class ShellBehaviour;

class ShellMouseBehaviour : public Engine::Component {
public:
    Engine::Handle<ShellBehaviour> behaviourParent;

    void OnPointerUp();
};

// The shell whose clickable part the ray through the screen point (pixels, y up) meets first.
ShellBehaviour* ShellUnderScreenPoint(glm::vec2 screen);

// Each frame: marks the shell under the pointer as hovering and hands a release over it to its
// ShellMouseBehaviour.
class ShellPointer : public Engine::Component {
public:
    explicit ShellPointer(std::shared_ptr<IShellInput> input) : input_(std::move(input)) {}
    void Update() override;

private:
    std::shared_ptr<IShellInput> input_;
    Engine::Handle<ShellBehaviour> hovered_;
};

}  // namespace Spatium
