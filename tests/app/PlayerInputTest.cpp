// The game played through real input only: SDL events pushed into the loop, checks on what the
// screen shows.
#include <gtest/gtest.h>

#include "GameLoopFixture.h"
#include "campaign/DifficultySelectMenu.h"
#include "campaign/PracticeMenu.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiFactory.h"
#include "games/dart/DartScenes.h"
#include "games/dart/Mode2Manager.h"
#include "ui/menus/IngameMenuManager.h"
#include "ui/menus/MainMenu.h"
#include "ui/profiles/ProfileSlider.h"

namespace Spatium {
namespace {

class PlayerInputTest : public Testing::GameLoopFixture {
protected:
    IngameMenuManager* Ingame() const { return IngameMenuManager::Instance(); }
    bool Playing() const { return Ingame() && Ingame()->IsGamePlaying(); }
    bool PauseShown() const { return Find("Continue", "PauseMenu") != nullptr; }

    Engine::InputField* Field(const std::string& name) const {
        Engine::GameObject* o = Find(name);
        return o ? o->GetComponent<Engine::InputField>() : nullptr;
    }
    bool CaretShows(const std::string& field) {
        return Until([&] {
            Engine::InputField* f = Field(field);
            return f && f->textComponent && f->textComponent->caretVisible;
        }, 30);
    }
    // Waits for a screen and for the selection on it to settle.
    bool Reach(const std::function<bool()>& screen) { return Until(screen) && (Frames(3), true); }

    // From an empty folder through language, permissions and the first profile to the main view,
    // with the keyboard only.
    void KeysThroughTheFirstStart(const std::string& name = "ada") {
        Start();
        ASSERT_TRUE(Reach([&] { return Find("LanguageDropdown") != nullptr; }));
        ASSERT_EQ(HighlightedName(), "LanguageDropdown");
        Key(SDLK_DOWN);
        ASSERT_EQ(HighlightedName(), "SaveButton");
        Key(SDLK_RETURN);
        ASSERT_TRUE(Reach([&] { return Find("IsDbSavingAllowedToggle") != nullptr; }));
        Key(SDLK_DOWN);
        ASSERT_EQ(HighlightedName(), "SaveButton");
        Key(SDLK_RETURN);
        ASSERT_TRUE(Reach([&] { return Find("NameInputField") != nullptr; }));
        // The selected field takes typing at once, with its caret showing.
        ASSERT_EQ(HighlightedName(), "NameInputField");
        EXPECT_TRUE(CaretShows("NameInputField"));
        // Each letter as a keyboard sends it: key down, its text, key up ("a" and "d" also
        // move the selection sideways).
        for (char c : name) {
            KeyEvent(static_cast<SDL_Keycode>(c), true);
            Type(std::string(1, c));
            KeyEvent(static_cast<SDL_Keycode>(c), false);
        }
        Frame();
        ASSERT_EQ(Field("NameInputField")->text(), name) << "letters that also move the selection type";
        Key(SDLK_DOWN);
        ASSERT_EQ(HighlightedName(), "ConfirmButton");
        Key(SDLK_RETURN);
        ASSERT_TRUE(Reach([&] { return ShownAs<MainMenu>() != nullptr; }));
    }

    // From an empty folder to a running dart game with the mouse only, or by touch only.
    void IntoADartGame(bool touch) {
        auto press = [&](const std::string& name) { return touch ? Touch(Find(name)) : Click(Find(name)); };
        Start();
        ASSERT_TRUE(Until([&] { return Find("SaveButton") != nullptr; }));
        ASSERT_TRUE(press("SaveButton"));  // the language
        ASSERT_TRUE(Until([&] { return Find("IsDbSavingAllowedToggle") != nullptr; }));
        ASSERT_TRUE(press("SaveButton"));  // the permissions
        ASSERT_TRUE(Until([&] { return Find("NameInputField") != nullptr; }));
        ASSERT_TRUE(press("NameInputField"));
        Type("Ada");
        ASSERT_TRUE(press("ConfirmButton"));
        ASSERT_TRUE(Until([&] { return ShownAs<MainMenu>() != nullptr; }));
        ASSERT_TRUE(press("Practice"));
        ASSERT_TRUE(Reach([&] { return Find("Confirm") != nullptr; }));  // the welcome popup, settled
        ASSERT_TRUE(press("Confirm"));
        ASSERT_TRUE(Until([&] { return Find("Confirm") == nullptr; }));
        ASSERT_TRUE(press("DartPanel"));
        ASSERT_TRUE(Until([&] { return Find("PlayButton") != nullptr; }));
        ASSERT_TRUE(press("PlayButton"));
        ASSERT_TRUE(Until([&] { return Find("StartButton") != nullptr; }));
        ASSERT_TRUE(press("StartButton"));
        // The first dart game of the profile: its cheat sheets first, started from the last page.
        ASSERT_TRUE(Reach([&] { return Find("NextButton", "CheatSheetsView") != nullptr; }));
        for (int page = 1; page < 6; ++page) ASSERT_TRUE(press("NextButton"));
        ASSERT_TRUE(press("StartButton"));
        ASSERT_TRUE(Until([&] { return world->activeSceneName() == kDartSceneName && Playing(); }));
    }
};

TEST_F(PlayerInputTest, AGameStartedFromTheMenusObeysKeysClicksAndTouches) {
    IntoADartGame(false);
    if (HasFatalFailure()) return;

    Key(SDLK_p);
    ASSERT_TRUE(PauseShown());
    EXPECT_FALSE(Playing());
    ASSERT_TRUE(Click(Find("Continue", "PauseMenu")));
    EXPECT_TRUE(Until([&] { return !PauseShown() && Playing(); }, 3));

    // Pausing preselects going on: one Return does not throw the run away.
    IngameMenuManager* before = Ingame();
    Key(SDLK_p);
    EXPECT_EQ(Highlighted(), Find("Continue", "PauseMenu"));
    Key(SDLK_RETURN);
    EXPECT_TRUE(Until([&] { return !PauseShown() && Playing(); }, 3));
    EXPECT_EQ(Ingame(), before) << "the same run goes on";

    // Restart builds the scene anew, and the new one obeys too.
    Key(SDLK_p);
    IngameMenuManager* first = Ingame();
    ASSERT_TRUE(Click(Find("Restart", "PauseMenu")));
    ASSERT_TRUE(Until([&] { return Ingame() && Ingame() != first && Playing(); }));
    Key(SDLK_p);
    ASSERT_TRUE(PauseShown()) << "the restarted game pauses";
    ASSERT_TRUE(Touch(Find("Continue", "PauseMenu")));
    EXPECT_TRUE(Until([&] { return !PauseShown() && Playing(); }, 3));

    // The game-over screen is left with the keys.
    ASSERT_TRUE(Until([&] { return Ingame()->GameOver(); }, 20000));
    ASSERT_NE(Find("BackToMenu", "GameOverMenu"), nullptr);
    // The last input was a touch: the first key shows the preselected entry, the next one moves.
    Key(SDLK_DOWN);
    EXPECT_EQ(Highlighted(), Find("Restart", "GameOverMenu"));
    Key(SDLK_DOWN);
    EXPECT_EQ(Highlighted(), Find("BackToMenu", "GameOverMenu"));
    Key(SDLK_RETURN);
    ASSERT_TRUE(Until([&] { return ShownAs<PracticeMenu>() != nullptr && !Ingame(); }));
}

TEST_F(PlayerInputTest, TheOnScreenPauseButtonPausesAGameStartedByTouch) {
    IntoADartGame(true);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Until([&] { return Find("PauseButton") != nullptr; }, 3));
    ASSERT_TRUE(Touch(Find("PauseButton")));
    EXPECT_TRUE(Until([&] { return PauseShown() && !Playing(); }, 3));
    ASSERT_TRUE(Touch(Find("BackToMenu", "PauseMenu")));
    ASSERT_TRUE(Until([&] { return ShownAs<PracticeMenu>() != nullptr && !Ingame(); }));
}

TEST_F(PlayerInputTest, KeysAloneLeadFromTheFirstStartIntoAGame) {
    KeysThroughTheFirstStart();
    if (HasFatalFailure()) return;
    // The main view comes up with its first entry selected.
    ASSERT_EQ(HighlightedName(), "Campaign");
    Key(SDLK_DOWN);
    ASSERT_EQ(HighlightedName(), "Practice");
    Frames(15);
    Key(SDLK_RETURN);
    ASSERT_TRUE(Reach([&] { return Find("Confirm") != nullptr; }));  // the welcome popup
    Key(SDLK_RETURN);
    ASSERT_TRUE(Reach([&] { return Find("Confirm") == nullptr; }));
    // In the practice view the selection lies on a game's panel, not on the hidden main view.
    ASSERT_EQ(HighlightedName(), "DartPanel");
    EXPECT_TRUE(IsUnder(Highlighted(), "PracticeView"));
    const Engine::Button* panel = Highlighted()->GetComponent<Engine::Button>();
    ASSERT_TRUE(panel && panel->targetGraphic);
    EXPECT_EQ(panel->targetGraphic->tint, Engine::Ui::DefaultStyle().selectedTint) << "drawn as clearly selected";
    Key(SDLK_RETURN);
    // Opened by key, the panel's play button takes the selection once it is shown.
    ASSERT_TRUE(Until([&] { return Find("PlayButton") != nullptr && HighlightedName() == "PlayButton"; }, 60));
    Key(SDLK_RETURN);
    ASSERT_TRUE(Reach([&] { return Find("StartButton") != nullptr; }));
    EXPECT_TRUE(IsUnder(Highlighted(), "DifficultySelectView"));
    ASSERT_TRUE(Until([&] {
        if (HighlightedName() == "StartButton") return true;
        Key(HighlightedName() == "BackButton" ? SDLK_RIGHT : SDLK_DOWN);
        return false;
    }, 10));
    Key(SDLK_RETURN);
    // The cheat sheets come first: the next button has the selection, the last page the start.
    ASSERT_TRUE(Reach([&] { return HighlightedName() == "NextButton"; }));
    for (int page = 1; page < 6; ++page) Key(SDLK_RETURN);
    ASSERT_EQ(HighlightedName(), "StartButton");
    Key(SDLK_RETURN);
    ASSERT_TRUE(Until([&] { return world->activeSceneName() == kDartSceneName && Playing(); }));
}

// A key that goes down and up between two frames still moves the selection, from the keyboard
// and from a pad's arrows.
TEST_F(PlayerInputTest, APressReleasedWithinOneFrameStillMoves) {
    Start();
    ASSERT_TRUE(Reach([&] { return Find("LanguageDropdown") != nullptr; }));
    ASSERT_EQ(HighlightedName(), "LanguageDropdown");
    QuickTap(SDLK_DOWN);
    EXPECT_EQ(HighlightedName(), "SaveButton") << "keyboard";
    Frames(2);
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_UP;
    Push(pad);
    pad.type = SDL_CONTROLLERBUTTONUP;
    Push(pad);
    Frame();
    EXPECT_EQ(HighlightedName(), "LanguageDropdown") << "pad arrow";
}

TEST_F(PlayerInputTest, ARefusedProfileNameKeepsTheFocusInTheField) {
    Start();
    ASSERT_TRUE(Reach([&] { return Find("LanguageDropdown") != nullptr; }));
    Key(SDLK_DOWN);
    Key(SDLK_RETURN);
    ASSERT_TRUE(Reach([&] { return Find("IsDbSavingAllowedToggle") != nullptr; }));
    Key(SDLK_DOWN);
    Key(SDLK_RETURN);
    ASSERT_TRUE(Reach([&] { return Find("NameInputField") != nullptr; }));
    Type("  ");
    Key(SDLK_DOWN);
    ASSERT_EQ(HighlightedName(), "ConfirmButton");
    Key(SDLK_RETURN);
    // Refused: the warning shows and the field has the focus again, caret and all.
    EXPECT_EQ(TextIn(Find("Warning")), LanguageHelper::GetText("profile_NameEmpty"));
    EXPECT_EQ(HighlightedName(), "NameInputField");
    EXPECT_TRUE(CaretShows("NameInputField"));
    // Backspace (also bound to going back) deletes, and the screen stays.
    Key(SDLK_BACKSPACE);
    EXPECT_EQ(Field("NameInputField")->text(), " ");
    // Between edits (after Return) too.
    Key(SDLK_RETURN);
    Key(SDLK_BACKSPACE);
    EXPECT_EQ(Field("NameInputField")->text(), "");
    EXPECT_NE(Find("NameInputField"), nullptr);
    Type("Bo");
    Key(SDLK_DOWN);
    Key(SDLK_RETURN);
    EXPECT_TRUE(Reach([&] { return ShownAs<MainMenu>() != nullptr; }));
}

TEST_F(PlayerInputTest, EscapeOnAnOpenDropDownClosesOnlyTheList) {
    KeysThroughTheFirstStart();
    if (HasFatalFailure()) return;
    Key(SDLK_DOWN);  // past the campaign to practice
    Frames(15);
    Key(SDLK_RETURN);
    ASSERT_TRUE(Reach([&] { return Find("Confirm") != nullptr; }));
    Key(SDLK_RETURN);
    ASSERT_TRUE(Reach([&] { return Find("Confirm") == nullptr && HighlightedName() == "DartPanel"; }));
    Key(SDLK_RETURN);
    ASSERT_TRUE(Until([&] { return HighlightedName() == "PlayButton"; }, 60));
    Key(SDLK_RETURN);
    ASSERT_TRUE(Reach([&] { return ShownAs<DifficultySelectMenu>() != nullptr; }));
    ASSERT_EQ(HighlightedName(), "Dropdown");
    Key(SDLK_RETURN);
    ASSERT_NE(Find("Dropdown List"), nullptr);
    Key(SDLK_ESCAPE);
    EXPECT_EQ(Find("Dropdown List"), nullptr);
    EXPECT_NE(ShownAs<DifficultySelectMenu>(), nullptr) << "the screen stays";
    EXPECT_EQ(HighlightedName(), "Dropdown");
    // Opened with the mouse, the list closes on Escape too.
    ASSERT_TRUE(Click(Find("Dropdown")));
    ASSERT_NE(Find("Dropdown List"), nullptr);
    Key(SDLK_ESCAPE);
    EXPECT_EQ(Find("Dropdown List"), nullptr);
    EXPECT_NE(ShownAs<DifficultySelectMenu>(), nullptr);
    Key(SDLK_ESCAPE);
    EXPECT_TRUE(Reach([&] { return ShownAs<PracticeMenu>() != nullptr; })) << "a closed one leaves the screen";
}

TEST_F(PlayerInputTest, AKeyboardSlideInTheProfileViewMarksOnlyTheFocusedPanel) {
    KeysThroughTheFirstStart();
    if (HasFatalFailure()) return;
    Key(SDLK_DOWN);
    Key(SDLK_DOWN);
    ASSERT_EQ(HighlightedName(), "Profiles");
    Key(SDLK_RETURN);
    ASSERT_TRUE(Reach([&] { return Find("AddButton") != nullptr; }));
    std::string seen;
    ASSERT_TRUE(Until([&] {
        seen += HighlightedName() + " ";
        if (HighlightedName() == "AddButton") return true;
        Key(SDLK_DOWN);
        return false;
    }, 10)) << seen;
    Key(SDLK_RETURN);
    ASSERT_TRUE(Reach([&] { return Find("NameInputField") != nullptr; }));
    Type("Bo");
    Key(SDLK_DOWN);
    ASSERT_EQ(HighlightedName(), "ConfirmButton");
    Key(SDLK_RETURN);
    ASSERT_TRUE(Reach([&] { return Find("AddButton") != nullptr; }));
    ASSERT_EQ(HighlightedName(), "ProfilePanel");
    // Slide each way; after each slide exactly the focused panel is drawn as selected.
    auto drawnSelected = [&] {
        std::vector<ProfilePanel*> marked;
        for (ProfilePanel* panel : world->FindObjectsOfType<ProfilePanel>()) {
            Engine::Button* button = panel->button.Get();
            Engine::Graphic* look = button ? button->targetGraphic.Get() : nullptr;
            if (look && look->tint == button->colors.selectedColor) marked.push_back(panel);
        }
        return marked;
    };
    for (SDL_Keycode key : {SDLK_RIGHT, SDLK_LEFT, SDLK_LEFT, SDLK_RIGHT}) {
        Key(key);
        Frames(30);  // the slide
        const auto marked = drawnSelected();
        ASSERT_EQ(marked.size(), 1u);
        EXPECT_EQ(marked.front()->gameObject(), Highlighted());
    }
}

}  // namespace
}  // namespace Spatium
