/*
 * Builds the submarine's touch canvas in code and turns its widgets into axis values for the game.
 * The builder creates and wires the widgets; Start then looks up the manager, publishes the object
 * in one static slot and drops the axes the session does not use. Update shows and hides widgets
 * as the light changes. The free functions read the sticks through that slot, so a stick reads as
 * zero before Start has run and after OnDestroy has cleared the slot.
 */
#include "games/submarine/SubmarineTouchControls.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/language/LanguageHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/input/InputManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "games/common/OnScreenStickFactory.h"
#include "games/common/TouchCanvas.h"
#include "games/submarine/SubmarineGameManager.h"

namespace Spatium {
namespace {

Engine::Handle<AndroidUIControlSubmarine>& CurrentSlot() {
    static Engine::Handle<AndroidUIControlSubmarine> slot;
    return slot;
}

// Compares first, so that the calls made on each Update reach SetActive only when the state
// changes. A null widget, such as the destroyed slider, is skipped.
void Show(Engine::Component* widget, bool shown) {
    if (widget && widget->gameObject()->activeSelf() != shown) widget->gameObject()->SetActive(shown);
}

// The font has no symbols for a lamp or a target, so the buttons say what they do.
std::string Label(const char* key, const char* fallback) {
    try {
        return LanguageHelper::GetText(key);
    } catch (const std::out_of_range&) {
        return fallback;
    }
}

Engine::GameObject* BuildTouchControls(Engine::Transform* parent) {
    using namespace Engine;
    GameObject* canvas = CreateTouchCanvas(parent, "AndroidUIControlSubmarine");
    auto* controls = canvas->AddComponent<AndroidUIControlSubmarine>();
    Transform* root = canvas->transform();
    const PauseAndMute buttons = CreatePauseAndMuteButtons(root);
    controls->pauseButton = buttons.pause;
    controls->muteButton = buttons.mute;
    Button* lights = Ui::CreateButton(root, "LightsButton", Label("submarine_Light", "Light"));
    RectOf(lights->gameObject())->Place({1.0f, 0.0f}, {-40.0f, 130.0f}, {160.0f, 110.0f});
    controls->lightsButton = lights;
    Button* find = Ui::CreateButton(root, "FindTargetButton", Label("submarine_FindTarget", "Target"));
    RectOf(find->gameObject())->Place({1.0f, 0.0f}, {-220.0f, 130.0f}, {160.0f, 110.0f});
    controls->findTargetButton = find;
    controls->movementSliderLeft =
        MakeOnScreenStick(root, "MovementStick", {0.0f, 1.0f}, {40.0f, -40.0f}, {300.0f, 300.0f});
    controls->movementSliderRight =
        MakeOnScreenStick(root, "MovementSlider", {1.0f, 1.0f}, {-300.0f, -40.0f}, {120.0f, 300.0f});
    return canvas;
}

}  // namespace

AndroidUIControlSubmarine* AndroidUIControlSubmarine::Current() { return CurrentSlot().Get(); }

void AndroidUIControlSubmarine::Start() {
    AndroidUIControlBase::Start();
    manager = SubmarineGameManager::Instance();
    // Leaves before the slot is set and the listeners are added, so controls without a game are
    // never the current ones.
    if (!manager) {
        DestroySelf();
        return;
    }
    CurrentSlot() = this;
    if (lightsButton) lightsButton->onClick.AddListener([this] {
        if (manager) manager->ToggleCameraInit();
    });
    if (findTargetButton) findTargetButton->onClick.AddListener([this] {
        if (manager) manager->LookAtTargetInit();
    });
    // XY has no depth, so the left stick's vertical part is muted; ZY has no x, so its horizontal
    // part is. XZ has no up and down: the slider goes, and right_ keeps its value at zero. XYZ
    // keeps everything.
    switch (manager->GetAxisType()) {
        case AxisType::XY: leftY_ = false; break;
        case AxisType::ZY: leftX_ = false; break;
        case AxisType::XZ:
            right_ = false;
            if (movementSliderRight) Engine::GameObject::Destroy(movementSliderRight->gameObject());
            break;
        default: break;
    }
}

void AndroidUIControlSubmarine::OnDestroy() {
    // Clears the slot only if it still names this object; a newer canvas may have taken it over
    // already.
    if (CurrentSlot().Get() == this) CurrentSlot().Reset();
}

glm::vec2 AndroidUIControlSubmarine::MovementSliderLeft() const {
    const Engine::OnScreenJoystick* stick = movementSliderLeft.Get();
    if (!stick) return glm::vec2(0.0f);
    return {leftX_ ? stick->horizontal() : 0.0f, leftY_ ? stick->vertical() : 0.0f};
}

float AndroidUIControlSubmarine::MovementSliderRight() const {
    const Engine::OnScreenJoystick* slider = movementSliderRight.Get();
    return right_ && slider ? slider->vertical() : 0.0f;
}

void AndroidUIControlSubmarine::Update() {
    AndroidUIControlBase::Update();
    SubmarineGameManager* m = manager.Get();
    if (!m) return;
    const bool lit = m->IsLightOn();
    if (lightsButton) {
        // Lit: the button glows amber, as the lamp does.
        if (auto* label = lightsButton->gameObject()->GetComponentInChildren<Engine::Text>()) {
            label->color = lit ? glm::vec4(1.0f, 0.8f, 0.25f, 1.0f) : glm::vec4(1.0f);
        }
    }
    Show(movementSliderRight.Get(), !lit);
    const bool is3D = m->GetAxisType() == AxisType::XYZ;
    Show(findTargetButton.Get(), is3D && lit);
    // In 3D the left stick stays visible with the light on, because it then turns the view; in the
    // plane it has no use until the light is off.
    if (!is3D) Show(movementSliderLeft.Get(), !lit);
}

glm::vec2 SubmarineLeftStick() {
    const AndroidUIControlSubmarine* controls = AndroidUIControlSubmarine::Current();
    return controls ? controls->MovementSliderLeft() : glm::vec2(0.0f);
}

float SubmarineRightSlider() {
    const AndroidUIControlSubmarine* controls = AndroidUIControlSubmarine::Current();
    return controls ? controls->MovementSliderRight() : 0.0f;
}

glm::vec2 SubmarineViewStick() {
    const glm::vec2 stick = SubmarineLeftStick();
    // Any deflection of the touch stick wins outright: with the stick at (0, 0.1) the keys and pad
    // are not read at all.
    if (stick != glm::vec2(0.0f)) return stick;
    const auto& input = Engine::InputManager::Instance();
    return {input.GetAxisRaw("Horizontal"), input.GetAxisRaw("Depth")};
}

void RegisterSubmarineTouchTemplates() {
    if (!Engine::Templates::Has(kSubmarineTouchControlsTemplate)) {
        Engine::Templates::Register(kSubmarineTouchControlsTemplate, BuildTouchControls);
    }
}

}  // namespace Spatium
