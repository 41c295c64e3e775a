/*
 * Sets up the canvas for a game's touch controls and puts the pause and mute buttons in the chosen
 * top corner, mirrored by a single sign.
 */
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

PauseAndMute CreatePauseAndMuteButtons(Engine::Transform* root, bool topRight) {
    using namespace Engine;
    PauseAndMute buttons;
    buttons.pause = Ui::CreateIconButton(root, "PauseButton", IconShape::Pause);
    const glm::vec2 corner(topRight ? 1.0f : 0.0f, 0.0f);
    // Offsets count from the corner, so the right side needs negative x: pause at -30, mute at
    // -160.
    const float inward = topRight ? -1.0f : 1.0f;
    RectOf(buttons.pause->gameObject())->Place(corner, {inward * 30.0f, 130.0f}, {110.0f, 110.0f});
    buttons.mute = Ui::CreateIconButton(root, "MuteButton", IconShape::Note);
    // This is 130 further in than pause; with buttons 110 wide a gap of 20 remains.
    RectOf(buttons.mute->gameObject())->Place(corner, {inward * 160.0f, 130.0f}, {110.0f, 110.0f});
    return buttons;
}

}  // namespace Spatium
