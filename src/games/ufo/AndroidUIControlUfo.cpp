#include "games/ufo/AndroidUIControlUfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "games/common/OnScreenStick.h"

namespace Spatium {

namespace {
Engine::GameObject* BuildTouchControls(Engine::Transform* parent) {
    using namespace Engine;
    GameObject* canvas = Ui::CreateCanvas("AndroidUIControlUfo", 20);
    if (parent) canvas->transform()->SetParent(parent, false);
    auto* controls = canvas->AddComponent<AndroidUIControlUfo>();
    Transform* root = canvas->transform();
    // Pause and mute under the caught count, out of the stick's way.
    Button* pause = Ui::CreateButton(root, "PauseButton", "II");
    RectOf(pause->gameObject())->Place({1.0f, 0.0f}, {-30.0f, 130.0f}, {110.0f, 110.0f});
    controls->pauseButton = pause;
    Button* mute = Ui::CreateButton(root, "MuteButton", "\u266A");
    RectOf(mute->gameObject())->Place({1.0f, 0.0f}, {-160.0f, 130.0f}, {110.0f, 110.0f});
    controls->muteButton = mute;
    controls->movementStick = CreateOnScreenStick(root, "MovementStick", {1.0f, 1.0f}, {-40.0f, -40.0f}, {300.0f, 300.0f});
    return canvas;
}
}  // namespace

void RegisterUfoTouchTemplates() {
    if (!Engine::Templates::Has(kUfoTouchControlsTemplate)) {
        Engine::Templates::Register(kUfoTouchControlsTemplate, BuildTouchControls);
    }
}

}  // namespace Spatium
