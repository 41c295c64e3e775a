// The scene pieces the manager drives: the cameras of the replay, the player's movement with its
// slider, the pinata's placement, and the axis name that follows the language.
#include <gtest/gtest.h>

#include "PinataTestScene.h"
#include "engine/core/Event.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"
#include "games/pinata/PinataCameraControl.h"
#include "games/pinata/PinataController.h"

namespace Spatium {
namespace {

using namespace PinataTest;

struct Cameras {
    Engine::Camera* first = nullptr;
    Engine::Camera* third = nullptr;
    PinataCameraControl* control = nullptr;
    explicit Cameras(PinataGameManager* manager) {
        first = Engine::GameObject::Create("Eyes")->AddComponent<Engine::Camera>();
        first->transform()->SetPosition({-0.5f, 1.75f, 0.0f});
        third = Engine::GameObject::Create("Side")->AddComponent<Engine::Camera>();
        control = manager->gameObject()->AddComponent<PinataCameraControl>();
        control->firstPersonCamera = first;
        control->thirdPersonCamera = third;
    }
};

TEST(PinataCameraControl, SwitchesOutAndBackAndACancelDropsTheFollowedObject) {
    Scene scene;
    Cameras cameras(scene.manager);
    // Each round's start cancels any camera move: start them while the player chooses.
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Choosing(); }));
    EXPECT_EQ(cameras.control->ActiveCamera(), 0);
    EXPECT_FALSE(cameras.third->enabled());
    cameras.control->StartCameraSwitch();
    cameras.control->StartCameraSwitch({9, 9, 9}, {0, 0, 0});  // ignored while one runs
    scene.Frame();
    EXPECT_TRUE(cameras.third->enabled());
    ASSERT_TRUE(scene.RunUntil([&] { return !cameras.control->CameraSwitchActive(); }, 100));
    EXPECT_EQ(cameras.control->ActiveCamera(), 1);
    // On X the side view stands 4 out and 3 along the line from the eyes.
    const glm::vec3 end = cameras.third->transform()->position();
    EXPECT_NEAR(end.x, 3.5f, 1e-4);
    EXPECT_NEAR(std::fabs(end.z), 3.0f, 1e-4);
    cameras.control->StartCameraSwitch();
    ASSERT_TRUE(scene.RunUntil([&] { return !cameras.control->CameraSwitchActive(); }, 100));
    EXPECT_EQ(cameras.control->ActiveCamera(), 0) << "the way back";
    EXPECT_FALSE(cameras.third->enabled());

    Engine::GameObject* followed = Engine::GameObject::Create("Followed");
    cameras.control->FollowObject(followed, 5.0f);
    cameras.control->CancelCameraSwitch();
    EXPECT_EQ(cameras.control->FollowTarget(), nullptr);
    cameras.control->FollowObject(followed, 5.0f);
    Engine::GameObject::Destroy(followed);
    scene.Frame(2);  // a destroyed object is never followed
    EXPECT_EQ(cameras.control->FollowTarget(), nullptr);
}

TEST(PinataController, HangsThePinataWhereTheValueLiesAndTakesItDown) {
    struct Case {
        AxisType axis;
        float value;
        glm::vec3 at;
        bool rope;
    };
    const Case cases[] = {
        {AxisType::Z, 1.0f, {0.4f, 1.9f, 3.0f + 1.15f}, false},
        {AxisType::Y, 1.0f, {1.0f, 7.0f, 8.0f}, true},
        {AxisType::Y, -1.0f, {1.0f, 1.0f, 8.0f}, true},
        {AxisType::X, -0.5f, {0.4f, 1.9f, -1.5f}, false},
    };
    for (const Case& c : cases) {
        Scene scene(nullptr, c.axis);
        auto* controller = scene.manager->gameObject()->AddComponent<PinataController>();
        scene.Frame();
        EXPECT_EQ(controller->SpawnPinata(c.value), c.at) << AxisTypeName(c.axis) << " " << c.value;
        ASSERT_NE(controller->pinata(), nullptr);
        EXPECT_EQ(scene.manager->Pinata(), controller->pinata());
        EXPECT_EQ(controller->line() != nullptr, c.rope);
        controller->CleanUp();
        scene.Frame();
        EXPECT_EQ(controller->pinata(), nullptr);
        EXPECT_EQ(controller->line(), nullptr);
    }
}

TEST(OneDimensionalMovement, SliderAndPlayerStayInStepAndThePlayerStaysOnTheField) {
    for (AxisType axis : {AxisType::X, AxisType::Z}) {
        Scene scene(nullptr, axis);
        Engine::GameObject* canvas = Engine::Ui::CreateCanvas("Hud");
        Engine::Slider* horizontal = Engine::Ui::CreateSlider(canvas->transform(), "H", 0.0f, 1.0f, 0.5f);
        Engine::Slider* vertical = Engine::Ui::CreateSlider(canvas->transform(), "V", 0.0f, 1.0f, 0.5f);
        auto* movement = scene.manager->gameObject()->AddComponent<OneDimensionalMovement>();
        movement->player = scene.rig;
        movement->horizontalSlider = horizontal;
        movement->verticalSlider = vertical;
        scene.manager->movement = movement;
        ASSERT_TRUE(scene.RunUntil([&] { return scene.Choosing(); }));
        Engine::Slider* slider = movement->ActiveSlider();
        EXPECT_EQ(slider, axis == AxisType::X ? horizontal : vertical);
        // Dragging the slider to its end moves the player to the end of the field, not beyond.
        slider->SetValue(1.0f);
        scene.Frame(3);
        const float z = scene.rig->transform()->position().z;
        EXPECT_NEAR(std::fabs(z), 3.0f, 1e-4) << AxisTypeName(axis);
        // What the sound says of the player matches the slider: both at the end.
        const auto heard = scene.manager->HeardDelta();
        ASSERT_TRUE(heard.has_value());
        EXPECT_NEAR(*heard, (axis == AxisType::X ? -0.5f * scene.manager->TargetValue() + 0.5f
                                                : 0.5f * scene.manager->TargetValue() + 0.5f) - 1.0f, 1e-4)
            << AxisTypeName(axis);
        // The choice there is the end of the axis.
        scene.manager->SubmitPosition();
        EXPECT_NEAR(scene.manager->SelectedValue(), axis == AxisType::X ? -1.0f : 1.0f, 1e-4) << AxisTypeName(axis);
    }
}

TEST(PinataGameManager, TheAxisNameFollowsTheLanguageUntilTheManagerIsGone) {
    Engine::Event<> languageChanged;
    std::string language = "en";
    {
        Scene scene;
        Engine::GameObject* canvas = Engine::Ui::CreateCanvas("Hud");
        Engine::Text* label = Engine::Ui::CreateText(canvas->transform(), "Axis", "");
        scene.manager->axisUIName = label;
        // A manager of its own, with texts and a language event the test controls.
        PinataServices services;
        services.texts = [&](const TextRequest& r) { return language + ":" + r.key; };
        services.subscribeLanguageChanged = [&](std::function<void()> handler) {
            return languageChanged.Subscribe([h = std::move(handler)] { h(); });
        };
        Engine::GameObject::Destroy(scene.manager->gameObject());
        scene.Frame();
        auto* manager = Engine::GameObject::Create("GameManager5")->AddComponent<PinataGameManager>(services, scene.run);
        manager->axisUIName = label;
        scene.Frame();
        EXPECT_EQ(label->text, "en:X");
        language = "de";
        languageChanged.Raise();
        EXPECT_EQ(label->text, "de:X");
        EXPECT_EQ(languageChanged.SubscriberCount(), 1u);
        Engine::GameObject::Destroy(manager->gameObject());
        scene.Frame();
        EXPECT_EQ(languageChanged.SubscriberCount(), 0u) << "the subscription ends with the manager";
    }
    languageChanged.Raise();  // nobody is left to call
}

}  // namespace
}  // namespace Spatium
