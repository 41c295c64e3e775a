#pragma once
// Choosing a shell with the keys or a stick: a push of the arrows (or the stick) moves the choice
// to the nearest shell that lies that way on the screen, whichever table and view the grid has;
// the first push chooses the shell nearest the middle of the grid. "Submit" then confirms.
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Spatium {

class IShellInput;
class ShellBehaviour;

// The shell that lies in the screen direction from the one at `from` (screen points, y up):
// within 45 degrees of it, the nearest; -1 when none does.
int NextShellOnScreen(const std::vector<glm::vec2>& shells, int from, glm::vec2 direction);

class ShellKeyPicker : public Engine::Component {
public:
    explicit ShellKeyPicker(std::shared_ptr<IShellInput> input) : input_(std::move(input)) {}
    void Update() override;

private:
    std::shared_ptr<IShellInput> input_;
};

}  // namespace Spatium
