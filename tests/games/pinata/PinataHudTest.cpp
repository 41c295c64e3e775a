// The HUD's animated numbers and the tolerance handle: a value that arrives during an animation
// is counted once, a skipped animation lands on its goal, the handle shows the accepted interval.
#include "games/pinata/PinataHud.h"

#include <gtest/gtest.h>

#include "PinataTestScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "games/common/IntDeltaText.h"

namespace Spatium {
namespace {

using namespace PinataTest;

Engine::Text* MakeText(Engine::Transform* parent, const char* name) {
    return Engine::Ui::CreateText(parent, name, "");
}

TEST(IntDeltaText, ShowsTheChangeThenTheTotalAndANewValueDuringAChangeLandsAtOnce) {
    Engine::World world;
    Engine::GameObject* canvas = Engine::Ui::CreateCanvas("Canvas");
    auto* number = canvas->AddComponent<IntDeltaText>();
    number->tmp = MakeText(canvas->transform(), "Total");
    number->tmpDelta = MakeText(canvas->transform(), "Delta");
    world.RunFrame(kDt);
    // The change is shown first and the total keeps its old text until the animation ends.
    number->SetNumber(100);
    EXPECT_TRUE(number->DeltaShown());
    EXPECT_EQ(number->tmpDelta->text, "+100");
    EXPECT_EQ(number->tmp->text, "0");
    // Ends the running change and writes 250 directly. No second change of +150 is shown, and 100
    // is not added on top.
    number->SetNumber(250);  // while "+100" still shows
    EXPECT_FALSE(number->DeltaShown());
    EXPECT_EQ(number->Total(), 250);
    EXPECT_EQ(number->tmp->text, "250");
    // No change is running now, so this one is animated again: 240 - 250 = -10.
    number->SetNumber(240);
    EXPECT_EQ(number->tmpDelta->text, "-10");
    // Sixty frames outlast the animation, after which the change has been merged into the total.
    for (int i = 0; i < 60; ++i) world.RunFrame(kDt);
    EXPECT_EQ(number->tmp->text, "240");
    EXPECT_EQ(SignedNumberText(0), "0");
}

TEST(PinataScoreText, AScoreDuringAShownChangeIsCountedOnce) {
    Scene scene;
    Engine::GameObject* canvas = Engine::Ui::CreateCanvas("Canvas");
    auto* score = canvas->AddComponent<PinataScoreText>();
    score->scoreText = MakeText(canvas->transform(), "Score");
    score->scoreDeltaText = MakeText(canvas->transform(), "ScoreDelta");
    scene.Frame();
    score->UpdateScore(100);
    scene.Frame();
    // The first change has not landed, so the shown score is still 0 and the new change is 200 -
    // 0. Adding +200 to a landed 100 would end at 300.
    score->UpdateScore(200);  // the next round's score arrives while "+100" shows
    EXPECT_EQ(score->scoreDeltaText->text, "+200");
    for (int i = 0; i < 60; ++i) scene.Frame();
    EXPECT_EQ(score->ShownScore(), 200);
    EXPECT_EQ(score->scoreText->text, "200");
}

TEST(SmoothDeltaSlider, GlidesToANewGoalOnceAndSkipLandsOnIt) {
    Engine::World world;
    Engine::GameObject* canvas = Engine::Ui::CreateCanvas("Canvas");
    Engine::Slider* slider = Engine::Ui::CreateSlider(canvas->transform(), "Rounds", 0.0f, 10.0f, 0.0f);
    auto* bar = slider->gameObject()->AddComponent<SmoothDeltaSlider>();
    world.RunFrame(kDt);
    bar->SetValue(1.0f);
    // One frame covers only part of the way, which the strict bounds below rely on.
    world.RunFrame(kDt);
    EXPECT_GT(slider->value(), 0.0f);
    EXPECT_LT(slider->value(), 1.0f);
    // Replaces the goal, so the glide ends at 2 and not at 1 + 2 = 3.
    bar->SetValue(2.0f);  // during the glide
    for (int i = 0; i < 40; ++i) world.RunFrame(kDt);
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    EXPECT_FLOAT_EQ(bar->Total(), 2.0f);
    bar->SetValue(3.0f);
    // No frame runs after this call, so the skip itself must write the goal to the slider.
    bar->SkipAnimation();
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    EXPECT_FALSE(bar->Animating());
}

TEST(HandleSizer, TheHandleSpansTheToleranceOfTheSliderLessThePaddingOnceChoosingBegan) {
    Scene scene;
    Engine::GameObject* canvas = Engine::Ui::CreateCanvas("Canvas");
    Engine::Slider* slider = Engine::Ui::CreateSlider(canvas->transform(), "AxisSlider", 0.0f, 1.0f, 0.5f);
    // A fixed width makes the expected handle size a known number.
    Engine::RectOf(slider->gameObject())->sizeDelta = {1000.0f, 48.0f};
    auto* sizer = slider->gameObject()->AddComponent<HandleSizer>();
    sizer->padding = 10.0f;
    sizer->handleArea = slider->handleRect->transform()->parent()->gameObject();
    scene.Frame();
    auto* handle = slider->handleRect->gameObject()->GetComponent<Engine::Image>();
    EXPECT_FALSE(handle->enabled()) << "hidden through the intro";
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Choosing(); }));
    scene.Frame();
    EXPECT_TRUE(handle->enabled());
    // A tolerance of 0.3 to either side covers 0.6 of an axis that is 2 long, from -1 to 1, which
    // is again 0.3 of the slider.
    EXPECT_FLOAT_EQ(sizer->Percentage(), 0.3f);
    // 0.3 x 1000 - 10 gives a handle 290 wide.
    EXPECT_NEAR(slider->handleRect->sizeDelta.x, 0.3f * 1000.0f - 10.0f, 1e-3);
    EXPECT_EQ(handle->color, sizer->colorful);
}

}  // namespace
}  // namespace Spatium
