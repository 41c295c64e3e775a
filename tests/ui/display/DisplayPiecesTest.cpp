// The game display pieces on a canvas in a headless world driven by a fake clock.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/display/AnimationHelper.h"
#include "ui/display/BackgroundImageController.h"
#include "ui/display/BlinkingText.h"
#include "ui/display/FadeOutText.h"
#include "ui/display/FallingLifeIcon.h"
#include "ui/display/LivesDisplay.h"

namespace {

using namespace Spatium;
using Engine::GameObject;

// Drives the lives row, the falling icon, the two text effects, the background switcher and the
// animation helper, then compares their visible state with numbers worked out by hand. The fixture
// owns one world and one canvas; a test builds a piece on the canvas, advances time through Frames
// and reads positions, colours or active flags. Most effects start inside the call that triggers
// them, so several checks run before the first frame. The time scale is global: a test sets it to
// zero to tell pieces on real time from pieces on game time, and TearDown sets it back.
class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The input manager is a singleton, so the size is set anew for each test. The falling
        // icon's figures depend on it: y = 540 is half of 1080, which leaves 540 units to the
        // bottom edge.
        Engine::InputManager::Instance().SetScreenSize({1920.0f, 1080.0f});
        canvas = Engine::Ui::CreateCanvas("Canvas");
    }
    // Without this, a test that ends with a scale of 0 would leave game time standing still for
    // the next one.
    void TearDown() override { Engine::Time::SetTimeScale(1.0f); }

    // At the default step 20 frames make one second, so Frames(30) is 1.5 s. The frame counts
    // below are chosen to land between two events, not on one, where float rounding could decide
    // the result.
    void Frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) world.RunFrame(dt);
    }
    std::vector<FallingLifeIcon*> Falling() const { return world.FindObjectsOfType<FallingLifeIcon>(); }

    Engine::World world;
    GameObject* canvas = nullptr;
};

// --- lives

class LivesTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        lives = LivesDisplay::Create(canvas->transform());
        // The left edge of the display lies at x = 100, which gives the layout check in the first
        // test a value to compare with.
        Engine::RectOf(lives->gameObject())->Place({0.0f, 0.0f}, {100.0f, 50.0f}, {600.0f, 80.0f}, {0.0f, 0.0f});
    }
    // An icon whose handle is empty counts as not shown, so a lost icon gives false here instead
    // of a crash.
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (const auto& icon : lives->liveIcons()) out.push_back(icon && icon->activeSelf());
        return out;
    }
    LivesDisplay* lives = nullptr;
};

TEST_F(LivesTest, LosingTwoLivesAtOnceDropsTheTwoLastShownIcons) {
    lives->SetDefaultLives(4);
    lives->SetCurrentLives(4);
    EXPECT_TRUE(Falling().empty());
    // Set in the same frame as the row was built: the icons must already be laid out.
    const glm::vec2 third = Engine::RectOf(lives->liveIcons()[2].Get())->rect().center();
    // Going from 4 to 2 hides the icons at index 2 and 3, and each of them leaves one falling
    // copy.
    lives->SetCurrentLives(2);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(lives->CurrentLives(), 2);
    // The checks below pair falling[0] with icon 2 and falling[1] with icon 3, so they rely on the
    // search returning the copies in that order.
    const auto falling = Falling();
    ASSERT_EQ(falling.size(), 2u);
    // Each falling icon starts where its icon was shown, and lives on the display, not in the row.
    const glm::vec2 fallingStart = Engine::RectOf(falling[0]->gameObject())->rect().center();
    EXPECT_NEAR(fallingStart.x, third.x, 0.01f);
    EXPECT_NEAR(fallingStart.y, third.y, 0.01f);
    // Guards the two comparisons above: with no layout done, both centres could agree at some
    // unplaced position. The third icon has to lie to the right of the display's left edge at 100.
    EXPECT_GT(third.x, 100.0f);
    EXPECT_EQ(falling[0]->transform()->parent(), lives->transform());
    const glm::vec2 fourth = Engine::RectOf(lives->liveIcons()[3].Get())->rect().center();
    EXPECT_NEAR(Engine::RectOf(falling[1]->gameObject())->rect().center().x, fourth.x, 0.01f);

    // The same count again drops nothing; one more lost life drops one more.
    lives->SetCurrentLives(2);
    EXPECT_EQ(Falling().size(), 2u);
    // No frame has run, so the two earlier copies still exist and the total becomes 3.
    lives->SetCurrentLives(1);
    EXPECT_EQ(Falling().size(), 3u);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(LivesTest, MoreLivesThanTheDefaultAreRefusedAndChangeNothing) {
    lives->SetDefaultLives(3);
    lives->SetCurrentLives(1);
    // Caught by hand because the message is checked too. The count must be refused before anything
    // is changed, which the checks after the block confirm.
    try {
        lives->SetCurrentLives(4);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "current lives cannot be higher than max lives");
    }
    EXPECT_EQ(lives->CurrentLives(), 1);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    // Regaining lives shows the icons again without dropping any.
    const std::size_t fallen = Falling().size();
    lives->SetCurrentLives(3);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Falling().size(), fallen);
}

TEST_F(LivesTest, DefaultLivesRebuildTheRow) {
    lives->SetDefaultLives(3);
    lives->SetCurrentLives(0);
    lives->SetDefaultLives(0);
    // The children are counted after a frame, so that icons destroyed by the rebuild have left the
    // row.
    Frames(1);
    EXPECT_EQ(lives->Row()->childCount(), 0u);
    EXPECT_EQ(lives->CurrentLives(), 0);
    lives->SetDefaultLives(2);
    Frames(1);
    EXPECT_EQ(lives->Row()->childCount(), 2u);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true}));
    // The rebuild also resets the current count: it was 0 and becomes the new default of 2 without
    // a call to SetCurrentLives.
    EXPECT_EQ(lives->CurrentLives(), 2);
}

TEST_F(DisplayTest, FallingIconFliesLeftOnRealTimeAndIsRemovedFarBelowTheScreen) {
    GameObject* icon = LivesDisplay::CreateDefaultFallingLifeIcon(canvas->transform());
    Engine::RectOf(icon)->Place({0.0f, 0.0f}, {960.0f, 540.0f}, {50.0f, 50.0f}, {0.5f, 0.5f});
    // The handle turns false once the object is destroyed, so the removal can be checked without
    // touching a dangling pointer.
    Engine::Handle<GameObject> handle(icon);
    FallingLifeIcon* falling = icon->GetComponent<FallingLifeIcon>();
    EXPECT_FLOAT_EQ(falling->speedHorizontal, -100.0f);
    EXPECT_FLOAT_EQ(falling->rotationSpeed, 70.0f);

    Engine::Time::SetTimeScale(0.0f);  // a paused game: the icon still falls
    // One step of 0.1 s gives x = 960 - 100 * 0.1 = 950 and a turn of 70 * 0.1 = 7 degrees.
    Frames(1, 0.1f);
    const glm::vec2 p = Engine::RectOf(icon)->rect().center();
    EXPECT_NEAR(p.x, 950.0f, 1e-3f);
    // 350 up, minus one gravity step: (350 - 100) * 0.1 = 25 units up, y points down.
    EXPECT_NEAR(p.y, 540.0f - 25.0f, 1e-3f);
    EXPECT_NEAR(icon->transform()->localEulerAngles().z, 7.0f, 1e-3f);

    // Height 540 above the bottom; h(t) = 540 + 350 t - 500 t^2 falls below -1500 at t ~ 2.39 s.
    Frames(21, 0.1f);  // t = 2.2 s
    EXPECT_TRUE(handle) << "removed too early";
    // Moving in steps of 0.1 s, the icon is at 540 + 770 - 2530 = -1220 after 22 frames and first
    // passes -1500 at frame 24, with -1620. These four frames reach frame 26.
    Frames(4, 0.1f);
    EXPECT_FALSE(handle);
}

// --- texts

TEST_F(DisplayTest, BlinkingTextSwitchesEveryBlinkIntervalAndHidesWhenDisabled) {
    Engine::Text* text = Engine::Ui::CreateText(canvas->transform(), "Blink", "Press a key");
    auto* blink = text->gameObject()->AddComponent<BlinkingText>();
    // Enabling switches a shown text off at once, then every 0.7 s of game time.
    EXPECT_FLOAT_EQ(text->color.a, 0.0f);
    Frames(13);  // 0.65 s
    EXPECT_FLOAT_EQ(text->color.a, 0.0f);
    Frames(2);  // 0.75 s
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);
    Engine::Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);
    Engine::Time::SetTimeScale(1.0f);
    // Game time goes from 0.75 s to 1.45 s, past the second switch due at 1.4 s. The 30 stopped
    // frames add nothing.
    Frames(14);
    EXPECT_FLOAT_EQ(text->color.a, 0.0f);

    blink->SetEnabled(false);
    text->color.a = 1.0f;
    Frames(30);
    EXPECT_FLOAT_EQ(text->color.a, 1.0f) << "a disabled blink must not run on";
    // A half-faded text still blinks when enabled again.
    text->color.a = 0.3f;
    blink->SetEnabled(true);
    // Enabling at alpha 1 switched the text off, while enabling at 0.3 switches it fully on, so a
    // partly faded text counts as hidden.
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);
    Frames(15);
    EXPECT_FLOAT_EQ(text->color.a, 0.0f);
    blink->SetEnabled(false);
    EXPECT_FLOAT_EQ(text->color.a, 0.0f);
}

TEST_F(DisplayTest, FadeOutTextFadesOnRealTimeAndRestartsAtFullOpacity) {
    Engine::Text* text = Engine::Ui::CreateText(canvas->transform(), "Caught", "+1");
    auto* fade = text->gameObject()->AddComponent<FadeOutText>();
    // The text is hidden when the component starts in its first frame, not when it is added.
    Frames(1);
    EXPECT_FLOAT_EQ(text->color.a, 0.0f) << "hidden until the first fade";

    Engine::Time::SetTimeScale(0.0f);
    fade->StartFadeOut();
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);
    Frames(30);  // 1.5 of 3 seconds
    EXPECT_NEAR(text->color.a, 0.5f, 1e-4f);
    // Restarting half way drops the rest of the old fade; otherwise the alpha would go on from
    // 0.5.
    fade->StartFadeOut();
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);
    Frames(1);
    EXPECT_NEAR(text->color.a, 1.0f - 0.05f / 3.0f, 1e-4f);
    // With the frame before, 81 frames or 4.05 s have passed since the restart, well over the 3 s
    // of a fade. The alpha has to stop at 0 and not go below.
    Frames(80);
    EXPECT_NEAR(text->color.a, 0.0f, 1e-4f);
    EXPECT_FALSE(fade->startFadeOut);
    // A fade after one has ended runs again instead of leaving the text shown for good.
    fade->StartFadeOut();
    Frames(30);
    EXPECT_NEAR(text->color.a, 0.5f, 1e-4f);
}

TEST_F(DisplayTest, FadeStartedInTheFrameOfCreationIsNotHiddenByTheStart) {
    Engine::Text* text = Engine::Ui::CreateText(canvas->transform(), "Caught", "+1");
    // The fade begins before the component's first frame. If the start then hid the text
    // regardless, alpha would be 0 instead of about 0.98.
    text->gameObject()->AddComponent<FadeOutText>()->StartFadeOut();
    Frames(1);
    EXPECT_GT(text->color.a, 0.9f);
}

// --- background pictures

TEST_F(DisplayTest, BackgroundFadesInStaysFadesOutAndShowsTheNextPicture) {
    Engine::Image* image = Engine::Ui::CreatePanel(canvas->transform(), "Background", glm::vec4(1.0f));
    image->texture = 7;
    auto* controller = image->gameObject()->AddComponent<BackgroundImageController>();
    controller->backgrounds = {11, 12};
    controller->timeForEachBackground = 1.0f;
    // Adding the component to an active object has already enabled it with its default values.
    // Switching the object off and on begins again with the pictures and the time set above.
    image->gameObject()->SetActive(false);
    image->gameObject()->SetActive(true);

    EXPECT_FLOAT_EQ(image->color.r, 0.0f);
    // The fade works on brightness, not on alpha: half of the 0.5 s fade gives 0.5, while the
    // picture stays opaque.
    Frames(5);  // 0.25 s
    EXPECT_NEAR(image->color.r, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(image->color.r, 1.0f);
    Frames(20);  // stays 1 s
    EXPECT_FLOAT_EQ(image->color.r, 1.0f);
    EXPECT_EQ(image->texture, 7u) << "the first picture is the one the object had";
    // 0.4 s into the fade-out, so the brightness is near 0.2. The next five frames pass its end at
    // 0.5 s, where the picture is changed.
    Frames(8);
    EXPECT_LT(image->color.r, 0.5f);
    Frames(5);
    EXPECT_EQ(image->texture, 11u);
    EXPECT_EQ(controller->backgroundIndex, 1u);
    // A round lasts 0.5 + 1 + 0.5 = 2 s, so 3.5 s contain one more change but not two. The index
    // names the picture to show next, and after the second of two it wraps to 0.
    Frames(70);  // one more round
    EXPECT_EQ(image->texture, 12u);
    EXPECT_EQ(controller->backgroundIndex, 0u);
}

TEST_F(DisplayTest, BackgroundWithoutPicturesKeepsItsPicture) {
    Engine::Image* image = Engine::Ui::CreatePanel(canvas->transform(), "Background", glm::vec4(1.0f));
    image->texture = 7;
    auto* controller = image->gameObject()->AddComponent<BackgroundImageController>();
    controller->timeForEachBackground = 0.2f;
    // Three seconds would hold two rounds of 0.5 + 0.2 + 0.5 s, so a change with an empty list
    // would have had time to happen.
    Frames(60);
    EXPECT_EQ(image->texture, 7u);
}

// --- animation

TEST_F(DisplayTest, AnimationHelperScalesAndMovesAlongItsCurvesAndEndsExactly) {
    GameObject* object = GameObject::Create("Dart");
    object->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    auto* helper = object->AddComponent<AnimationHelper>();
    helper->scaleCurve = Engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    helper->SetScaleEnd({3.0f, 3.0f, 3.0f});
    helper->SetScaleSpeedMultiplier(2.0f);
    helper->StartScaling();
    helper->SetPositionEnd({1.0f, 2.0f, 13.0f});
    helper->StartMoving();

    // Step is called directly, without frames, so the elapsed time is exact. Scaling runs at
    // double speed: 1 + 2 * 0.5 = 2. Moving runs at normal speed: 3 + 10 * 0.25 = 5.5.
    helper->Step(0.25f);
    EXPECT_NEAR(object->transform()->localScale().x, 2.0f, 1e-5f);  // half way: time 0.5
    EXPECT_NEAR(object->transform()->position().z, 5.5f, 1e-5f);
    // Scaling reaches time 1 and ends, while moving is only at 0.5, so the two must keep separate
    // clocks. The end value is compared exactly, because it has to be the target itself.
    helper->Step(0.25f);
    EXPECT_EQ(object->transform()->localScale(), glm::vec3(3.0f));
    EXPECT_FALSE(helper->scaleNow);
    EXPECT_TRUE(helper->moveNow);
    helper->Step(0.5f);
    EXPECT_EQ(object->transform()->position(), glm::vec3(1.0f, 2.0f, 13.0f));
    EXPECT_FALSE(helper->moveNow);

    helper->SetScaleEnd({1.0f, 1.0f, 1.0f});
    helper->StartScaling();
    // Cancelled before its first step, the scaling must leave the size at 3 and not jump to its
    // end value.
    helper->CancelCurrentAnimation();
    helper->Step(0.5f);
    EXPECT_EQ(object->transform()->localScale(), glm::vec3(3.0f));

    auto* animator = object->AddComponent<Engine::Animator>();
    animator->AddState("Idle", 1.0f);
    animator->AddState("Hit", 1.0f);
    // The animator was added after the helper, so the helper cannot depend on one being there when
    // it was created itself.
    helper->TriggerAnimation("Hit");
    EXPECT_TRUE(animator->IsInState("Hit"));
}

}  // namespace
