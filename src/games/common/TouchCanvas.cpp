#include "games/common/TouchCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace Spatium {

Engine::GameObject* CreateTouchCanvas(Engine::Transform* parent, const std::string& name) {
    Engine::GameObject* canvas = Engine::Ui::CreateCanvas(name, 20);
    if (parent) canvas->transform()->SetParent(parent, false);
    return canvas;
}

PauseAndMute CreatePauseAndMuteButtons(Engine::Transform* root) {
    using namespace Engine;
    PauseAndMute buttons;
    buttons.pause = Ui::CreateIconButton(root, "PauseButton", IconShape::Pause);
    RectOf(buttons.pause->gameObject())->Place({0.0f, 0.0f}, {30.0f, 130.0f}, {110.0f, 110.0f});
    buttons.mute = Ui::CreateIconButton(root, "MuteButton", IconShape::Note);
    RectOf(buttons.mute->gameObject())->Place({0.0f, 0.0f}, {160.0f, 130.0f}, {110.0f, 110.0f});
    return buttons;
}

}  // namespace Spatium
