/*
 * Builds the UFO game's touch canvas in code and registers that builder under the template's name.
 * Registration makes no objects itself; the builder creates the canvas, adds the control component
 * and then fills its handles to the two buttons and the stick.
 */
#include "games/ufo/AndroidUIControlUfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "games/common/OnScreenStickFactory.h"
#include "games/common/TouchCanvas.h"

namespace Spatium {

namespace {
Engine::GameObject* BuildTouchControls(Engine::Transform* parent) {
    using namespace Engine;
    GameObject* canvas = CreateTouchCanvas(parent, "AndroidUIControlUfo");
    auto* controls = canvas->AddComponent<AndroidUIControlUfo>();
    Transform* root = canvas->transform();
    // Pause and mute under the caught count, out of the stick's way.
    const PauseAndMute buttons = CreatePauseAndMuteButtons(root, true);
    controls->pauseButton = buttons.pause;
    controls->muteButton = buttons.mute;
    controls->movementStick = MakeOnScreenStick(root, "MovementStick", {1.0f, 1.0f}, {-40.0f, -40.0f}, {300.0f, 300.0f});
    return canvas;
}
}  // namespace

void RegisterUfoTouchTemplates() {
    // The check makes repeated calls harmless: the first registration stays in place.
    if (!Engine::Templates::Has(kUfoTouchControlsTemplate)) {
        Engine::Templates::Register(kUfoTouchControlsTemplate, BuildTouchControls);
    }
}

}  // namespace Spatium
