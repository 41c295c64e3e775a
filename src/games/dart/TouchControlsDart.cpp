/*
 * Builds the touch controls of the dart games and connects them to whichever manager is running.
 * RegisterDartTouchTemplates has to come first, since the Awake methods create the canvas only
 * from a registered template. AndroidUIControlDart then binds the buttons and shows the skip
 * button during replays, while AndroidMovementCube finds the sticks on that canvas and adds them
 * to key and pad steering.
 */
#include "games/dart/TouchControlsDart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "games/common/OnScreenStickFactory.h"
#include "games/common/TouchCanvas.h"
#include "games/dart/Mode2Manager3D.h"

namespace Spatium {

void AndroidUIControlDart::Start() {
    AndroidUIControlBase::Start();
    // The 3D manager registers itself in Awake, so this lookup must not happen earlier; with
    // neither manager present the controls remove themselves.
    manager = Mode2Manager::Instance();
    manager3D = Mode2Manager3D::Instance();
    if (!manager && !manager3D) {
        DestroySelf();
        return;
    }
    xyz = manager3D ? manager3D->IsXyz() : manager->IsXyz();
    if (xyz && manager3D) {
        if (skipButton) skipButton->onClick.AddListener([this] {
            // The handle is tested again at click time, because the manager may be destroyed while
            // the button still exists.
            if (manager3D) manager3D->FinishReplay();
        });
        if (selectButton) selectButton->onClick.AddListener([this] {
            if (manager3D) manager3D->SelectionButtonClicked();
        });
    } else if (manager) {
        // The board is aimed and shot by touching it; only the replay needs a button.
        if (skipButton) skipButton->onClick.AddListener([this] {
            if (manager) manager->FinishReplay();
        });
        if (selectButton) selectButton->gameObject()->SetActive(false);
        // Nor does it steer with them: keys and pads move its marker; a stick that did nothing
        // would only mislead.
        if (movementStick) movementStick->gameObject()->SetActive(false);
        if (movementSlider) movementSlider->gameObject()->SetActive(false);
    }
}

void AndroidUIControlDart::Update() {
    AndroidUIControlBase::Update();
    // Falls back to the board's manager when the 3D one is gone; if that is missing too, the
    // button is left as it is.
    Mode2Manager* running = xyz && manager3D ? manager3D.Get() : manager.Get();
    if (!skipButton || !running) return;
    const bool shown = running->IsReplayRunning();
    // Switches only on a change, so SetActive is not called on every frame.
    if (skipButton->gameObject()->activeSelf() != shown) skipButton->gameObject()->SetActive(shown);
}

void AndroidMovementCube::Awake() {
    // Replaces the plain movers on this object, since two would both move the cube. Their speed is
    // always taken over, their player only if none is set here.
    for (MovementCube* other : gameObject()->GetComponents<MovementCube>()) {
        if (other != this) {
            if (!player) player = other->player;
            speed = other->speed;
            Engine::GameObject::Destroy(other);
        }
    }
    // Created in Awake so that Start can find the sticks; an unregistered template is skipped
    // without an error.
    if (!androidUICanvas.empty() && Engine::Templates::Has(androidUICanvas)) Engine::Templates::Instantiate(androidUICanvas);
}

void AndroidMovementCube::Start() {
    if (!mode2Manager3D) mode2Manager3D = gameObject()->GetComponent<Mode2Manager3D>();
    if (Engine::World* world = Engine::World::Current()) {
        if (auto* controls = world->FindObjectOfType<AndroidUIControlDart>()) {
            movementStick = controls->movementStick;
            movementSlider = controls->movementSlider;
        }
    }
}

glm::vec3 AndroidMovementCube::Axes() {
    // The stick drives x and z, the slider y. A missing control adds 0, so keys and pads work
    // alone.
    const glm::vec3 onScreen(movementStick ? movementStick->horizontal() : 0.0f,
                             movementSlider ? movementSlider->vertical() : 0.0f,
                             movementStick ? movementStick->vertical() : 0.0f);
    // Keys and pads steer too: a touch screen does not take them away.
    return glm::clamp(onScreen + MovementCube::Axes(), glm::vec3(-1.0f), glm::vec3(1.0f));
}

void AndroidUIGM2::Awake() {
    // The marker mover stays: keys and pads aim beside the touches.
    if (!androidUICanvas.empty() && Engine::Templates::Has(androidUICanvas)) Engine::Templates::Instantiate(androidUICanvas);
}

namespace {

Engine::GameObject* BuildTouchControls(Engine::Transform* parent) {
    using namespace Engine;
    GameObject* canvas = CreateTouchCanvas(parent, "AndroidUIControlDart");
    auto* controls = canvas->AddComponent<AndroidUIControlDart>();
    Transform* root = canvas->transform();
    const PauseAndMute buttons = CreatePauseAndMuteButtons(root);
    controls->pauseButton = buttons.pause;
    controls->muteButton = buttons.mute;
    Button* skip = Ui::CreateIconButton(root, "SkipButton", IconShape::FastForward);
    RectOf(skip->gameObject())->Place({1.0f, 1.0f}, {-40.0f, -300.0f}, {220.0f, 110.0f});
    // Starts hidden; Update shows it once a replay runs.
    skip->gameObject()->SetActive(false);
    controls->skipButton = skip;
    Button* select = Ui::CreateIconButton(root, "SelectButton", IconShape::Target);
    RectOf(select->gameObject())->Place({1.0f, 1.0f}, {-40.0f, -40.0f}, {220.0f, 220.0f});
    controls->selectButton = select;
    controls->movementStick = MakeOnScreenStick(root, "MovementStick", {0.0f, 1.0f}, {40.0f, -40.0f}, {300.0f, 300.0f});
    // Built as a stick like the other, but Axes reads only its vertical value.
    controls->movementSlider = MakeOnScreenStick(root, "MovementSlider", {1.0f, 1.0f}, {-300.0f, -40.0f}, {120.0f, 300.0f});
    return canvas;
}

}  // namespace

void RegisterDartTouchTemplates() {
    // The check lets several callers register without replacing the template.
    if (!Engine::Templates::Has(kDartTouchControlsTemplate)) {
        Engine::Templates::Register(kDartTouchControlsTemplate, BuildTouchControls);
    }
}

}  // namespace Spatium
