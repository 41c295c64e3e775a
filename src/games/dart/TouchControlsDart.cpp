#include "games/dart/TouchControlsDart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenJoystick.h"
#include "games/common/OnScreenStick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "games/dart/Mode2Manager3D.h"

namespace Spatium {

void AndroidUIControlDart::Start() {
    AndroidUIControlBase::Start();
    manager = Mode2Manager::Instance();
    manager3D = Mode2Manager3D::Instance();
    if (!manager && !manager3D) {
        DestroySelf();
        return;
    }
    xyz = manager3D ? manager3D->IsXyz() : manager->IsXyz();
    if (xyz && manager3D) {
        if (skipButton) skipButton->onClick.AddListener([this] {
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
    }
}

void AndroidUIControlDart::Update() {
    AndroidUIControlBase::Update();
    Mode2Manager* running = xyz && manager3D ? manager3D.Get() : manager.Get();
    if (!skipButton || !running) return;
    const bool shown = running->IsReplayRunning();
    if (skipButton->gameObject()->activeSelf() != shown) skipButton->gameObject()->SetActive(shown);
}

void AndroidMovementCube::Awake() {
    for (MovementCube* other : gameObject()->GetComponents<MovementCube>()) {
        if (other != this) {
            if (!player) player = other->player;
            speed = other->speed;
            Engine::GameObject::Destroy(other);
        }
    }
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
    return {movementStick ? movementStick->horizontal() : 0.0f, movementSlider ? movementSlider->vertical() : 0.0f,
            movementStick ? movementStick->vertical() : 0.0f};
}

void AndroidUIGM2::Awake() {
    if (auto* keyboard = gameObject()->GetComponent<DartPlayerMovement>()) Engine::GameObject::Destroy(keyboard);
    if (!androidUICanvas.empty() && Engine::Templates::Has(androidUICanvas)) Engine::Templates::Instantiate(androidUICanvas);
}

namespace {

Engine::GameObject* BuildTouchControls(Engine::Transform* parent) {
    using namespace Engine;
    GameObject* canvas = Ui::CreateCanvas("AndroidUIControlDart", 20);
    if (parent) canvas->transform()->SetParent(parent, false);
    auto* controls = canvas->AddComponent<AndroidUIControlDart>();
    Transform* root = canvas->transform();
    Button* pause = Ui::CreateButton(root, "PauseButton", "II");
    RectOf(pause->gameObject())->Place({0.0f, 0.0f}, {30.0f, 130.0f}, {110.0f, 110.0f});
    controls->pauseButton = pause;
    Button* mute = Ui::CreateButton(root, "MuteButton", "\u266A");
    RectOf(mute->gameObject())->Place({0.0f, 0.0f}, {160.0f, 130.0f}, {110.0f, 110.0f});
    controls->muteButton = mute;
    Button* skip = Ui::CreateButton(root, "SkipButton", "\u25B6\u25B6");
    RectOf(skip->gameObject())->Place({1.0f, 1.0f}, {-40.0f, -300.0f}, {220.0f, 110.0f});
    skip->gameObject()->SetActive(false);
    controls->skipButton = skip;
    Button* select = Ui::CreateButton(root, "SelectButton", "\u25CE");
    RectOf(select->gameObject())->Place({1.0f, 1.0f}, {-40.0f, -40.0f}, {220.0f, 220.0f});
    controls->selectButton = select;
    controls->movementStick = CreateOnScreenStick(root, "MovementStick", {0.0f, 1.0f}, {40.0f, -40.0f}, {300.0f, 300.0f});
    controls->movementSlider = CreateOnScreenStick(root, "MovementSlider", {1.0f, 1.0f}, {-300.0f, -40.0f}, {120.0f, 300.0f});
    return canvas;
}

}  // namespace

void RegisterDartTouchTemplates() {
    if (!Engine::Templates::Has(kDartTouchControlsTemplate)) {
        Engine::Templates::Register(kDartTouchControlsTemplate, BuildTouchControls);
    }
}

}  // namespace Spatium
