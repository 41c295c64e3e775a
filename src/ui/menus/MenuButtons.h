#pragma once
// Two small button behaviours: going back from inside nested menus, and clearing the hover look
// of an icon button after it was used.
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class Button;
}

namespace Spatium {

class ArrowBackButton : public Engine::Component {
public:
    // The outermost menu above the button goes back to its previous menu.
    void InvokeBackButton();
};

class IconButtonHelper : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> objectToToggle;
    Engine::Handle<Engine::Button> button;

    void RemoveHoverEffect();
    void Update() override;

private:
    std::optional<std::uint64_t> requestedInFrame_;
};

}  // namespace Spatium
