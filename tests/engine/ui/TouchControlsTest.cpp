// The shared on-screen controls of touch screens: pause and mute buttons wired through the game
// layer's hooks, and the helper that hides scroll-bar furniture.
#include "UiTestWorld.h"
#include "engine/ui/AndroidUIControlBase.h"
#include "engine/ui/AndroidDestroyOrHideHelper.h"
#include "engine/ui/AutoScroll.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"

namespace {

using namespace Engine;

class TouchControlsTest : public Testing::UiTestWorld {
protected:
    void TearDown() override {
        // The hooks are static and hold lambdas that capture a test's locals by reference.
        // Clearing them keeps a later test from calling into variables that no longer exist.
        AndroidUIControlBase::hooks = {};
        UiTestWorld::TearDown();
    }
};

TEST_F(TouchControlsTest, PauseAndMuteFollowTheGame) {
    bool playing = true, muted = false;
    int pauseCalls = 0;
    AndroidUIControlBase::hooks.isGamePlaying = [&] { return playing; };
    AndroidUIControlBase::hooks.callForPauseMenu = [&] { ++pauseCalls; };
    AndroidUIControlBase::hooks.playerMutedSound = [&] { return muted; };
    AndroidUIControlBase::hooks.setPlayerMutedSound = [&](bool m) { muted = m; };
    Button* pause = Ui::CreateButton(root, "Pause", "II");
    Put(pause, {1700, 20}, {150, 100});
    Button* mute = Ui::CreateButton(root, "Mute", "");
    Put(mute, {1500, 20}, {150, 100});
    // The component sits on the canvas, not on the pause button, so it keeps running while that
    // button is hidden and can show it again.
    auto* controls = canvas->AddComponent<AndroidUIControlBase>();
    controls->pauseButton = pause;
    controls->muteButton = mute;
    controls->soundON = 11;
    controls->soundOFF = 12;
    Frame();
    Frame();
    EXPECT_EQ(mute->gameObject()->GetComponent<Image>()->texture, 11u);

    Finger(SDL_FINGERDOWN, 3, CenterOf(mute));
    Frame();
    // The release completes the click, which sets muted through the hook. The picture then changes
    // from 11 to 12.
    Finger(SDL_FINGERUP, 3, CenterOf(mute));
    Frame();
    EXPECT_TRUE(muted);
    EXPECT_EQ(mute->gameObject()->GetComponent<Image>()->texture, 12u);
    Finger(SDL_FINGERDOWN, 3, CenterOf(pause));
    Frame();
    Finger(SDL_FINGERUP, 3, CenterOf(pause));
    Frame();
    EXPECT_EQ(pauseCalls, 1);

    // While the game does not run, the pause button hides and muting is refused.
    playing = false;
    Frame();
    EXPECT_FALSE(pause->gameObject()->activeSelf());
    // Called directly, without a touch. Sound is muted at this point, so an accepted toggle would
    // have turned the flag to false.
    controls->ToggleIngameSound();
    EXPECT_TRUE(muted);
    playing = true;
    Frame();
    EXPECT_TRUE(pause->gameObject()->activeSelf());
}

TEST_F(TouchControlsTest, DestroyOrHideHelper) {
    GameObject* plain = Ui::CreateObject(root, "Plain");
    plain->AddComponent<AndroidDestroyOrHideHelper>();
    Scrollbar* bar = Ui::CreateScrollbar(root, "Bar");
    Button* arrow = Ui::CreateButton(bar->transform(), "Arrow", "");
    bar->gameObject()->AddComponent<AndroidDestroyOrHideHelper>();
    // A handle can be tested after the object is destroyed, which the raw pointer does not allow.
    Handle<GameObject> plainHandle(plain);
    Frame();
    Frame();
    EXPECT_FALSE(plainHandle);
    // The object without a scroll bar is destroyed, but the bar is kept and stays interactable. It
    // is only made invisible, while its arrow button is switched off.
    EXPECT_TRUE(bar->interactable);
    EXPECT_FALSE(arrow->interactable);
    for (Image* image : bar->gameObject()->GetComponentsInChildren<Image>(true)) EXPECT_EQ(image->color.a, 0.0f);
}

}  // namespace
