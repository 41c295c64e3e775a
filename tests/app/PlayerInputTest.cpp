// The game played through real input only: SDL events pushed into the loop, checks on what the
// screen shows.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GameLoopFixture.h"
#include "campaign/DifficultySelectMenu.h"
#include "campaign/PracticeMenu.h"
#include "engine/input/InputManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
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

// Escape pauses and goes on; a panel opened from the pause takes the press for itself.
TEST_F(PlayerInputTest, EscapePausesAGameAndGoesOnAndClosesWhatThePauseOpenedFirst) {
    IntoADartGame(false);
    if (HasFatalFailure()) return;
    Key(SDLK_ESCAPE);
    ASSERT_TRUE(PauseShown());
    EXPECT_FALSE(Playing());
    Key(SDLK_ESCAPE);
    EXPECT_TRUE(Until([&] { return !PauseShown() && Playing(); }, 3));

    Key(SDLK_ESCAPE);
    ASSERT_TRUE(PauseShown());
    ASSERT_TRUE(Click(Find("CheatSheets", "PauseMenu")));
    ASSERT_TRUE(Until([&] { return Find("NextButton", "CheatSheetsView") != nullptr; }, 5));
    Key(SDLK_ESCAPE);
    ASSERT_TRUE(Until([&] { return Find("NextButton", "CheatSheetsView") == nullptr; }, 5));
    Frames(3);
    EXPECT_TRUE(PauseShown()) << "the cheat sheets close, the pause stays";
    EXPECT_FALSE(Playing());
    Key(SDLK_ESCAPE);
    EXPECT_TRUE(Until([&] { return !PauseShown() && Playing(); }, 3));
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

// With every screen registered the main view still fits a 16:9 window, and the arrows walk its
// rows and columns without skipping a row.
TEST_F(PlayerInputTest, TheMainViewFitsTheWindowAndTheArrowsVisitEveryEntry) {
    KeysThroughTheFirstStart();
    if (HasFatalFailure()) return;
    const Engine::Rect panel = Engine::RectOf(Find("MainView"))->ScreenRect();
    const glm::vec2 screen = Engine::InputManager::Instance().screenSize();
    EXPECT_TRUE(panel.x >= 0.0f && panel.y >= 0.0f && panel.x + panel.width <= screen.x &&
                panel.y + panel.height <= screen.y)
        << panel.x << "," << panel.y << " " << panel.width << "x" << panel.height;
    std::string walked = HighlightedName();
    for (SDL_Keycode key : {SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RIGHT, SDLK_UP, SDLK_UP, SDLK_UP}) {
        Key(key);
        walked += " " + HighlightedName();
    }
    EXPECT_EQ(walked, "Campaign Practice Profiles Settings Credits Quit About HighScores Practice");
}

// Going back puts the selection on the entry the player left from, not on the first one.
TEST_F(PlayerInputTest, BackFromAScreenSelectsTheEntryItWasOpenedFrom) {
    KeysThroughTheFirstStart();
    if (HasFatalFailure()) return;
    for (SDL_Keycode key : {SDLK_DOWN, SDLK_DOWN, SDLK_RIGHT}) Key(key);
    ASSERT_EQ(HighlightedName(), "HighScores");
    Key(SDLK_RETURN);
    ASSERT_TRUE(Reach([&] { return ShownAs<MainMenu>() == nullptr; }));
    Key(SDLK_ESCAPE);
    ASSERT_TRUE(Reach([&] { return ShownAs<MainMenu>() != nullptr; }));
    EXPECT_EQ(HighlightedName(), "HighScores");

    for (SDL_Keycode key : {SDLK_DOWN, SDLK_DOWN, SDLK_LEFT}) Key(key);
    ASSERT_EQ(HighlightedName(), "Credits");
    Key(SDLK_RETURN);
    ASSERT_TRUE(Reach([&] { return ShownAs<MainMenu>() == nullptr; }));
    Key(SDLK_ESCAPE);
    ASSERT_TRUE(Reach([&] { return ShownAs<MainMenu>() != nullptr; }));
    EXPECT_EQ(HighlightedName(), "Credits");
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

// A popup is whole in the very frame it comes up (its words, not their keys, and its button
// inside its panel, where a click lands), and a key pressed as soon as it shows answers it.
TEST_F(PlayerInputTest, APopupIsWholeAndAnswersFromTheFrameItShows) {
    KeysThroughTheFirstStart();
    if (HasFatalFailure()) return;
    Key(SDLK_DOWN);
    ASSERT_EQ(HighlightedName(), "Practice");
    KeyEvent(SDLK_RETURN, true);
    ASSERT_TRUE(Until([&] { return Find("Confirm") != nullptr; }, 3)) << "the welcome popup";
    Engine::GameObject* confirm = Find("Confirm");
    for (const char* name : {"UpperText", "LowerText", "Confirm"}) {
        EXPECT_FALSE(TextIn(Find(name)).starts_with("##")) << name << ": " << TextIn(Find(name));
    }
    const Engine::Rect button = Engine::RectOf(confirm)->ScreenRect();
    const Engine::Rect panel = Engine::RectOf(Find("OneOptionPopup"))->ScreenRect();
    EXPECT_TRUE(panel.Contains(button.center()) && button.y + button.height <= panel.y + panel.height);
    // Released and pressed again before the popup's first frame with input.
    KeyEvent(SDLK_RETURN, false);
    KeyEvent(SDLK_RETURN, true);
    Frame();
    KeyEvent(SDLK_RETURN, false);
    Frame();
    EXPECT_TRUE(Until([&] { return Find("Confirm") == nullptr; }, 2)) << "the first key answers the popup";
}

// The practice list holds more panels than it shows: the one the keys move to scrolls into view.
TEST_F(PlayerInputTest, APanelReachedByKeysInThePracticeListComesIntoView) {
    KeysThroughTheFirstStart();
    if (HasFatalFailure()) return;
    Key(SDLK_DOWN);
    ASSERT_EQ(HighlightedName(), "Practice");
    Key(SDLK_RETURN);
    ASSERT_TRUE(Reach([&] { return Find("Confirm") != nullptr; }));  // the welcome popup
    Key(SDLK_RETURN);
    ASSERT_TRUE(Reach([&] { return Find("Confirm") == nullptr && HighlightedName() == "DartPanel"; }));
    auto* list = Find("GameList")->GetComponent<Engine::ScrollRect>();
    ASSERT_NE(list, nullptr);
    Engine::RectTransform* viewport = list->viewport ? list->viewport.Get() : Engine::RectOf(list->gameObject());
    auto inView = [&](Engine::GameObject* panel) {
        const Engine::Rect v = viewport->ScreenRect(), p = Engine::RectOf(panel)->ScreenRect();
        return p.y >= v.y - 0.5f && p.y + p.height <= v.y + v.height + 0.5f;
    };
    std::vector<std::string> reached;
    for (int step = 0; step < 8 && !IsUnder(Highlighted(), "BackButton"); ++step) {
        Engine::GameObject* panel = Highlighted();
        ASSERT_NE(panel, nullptr);
        if (panel->name() == "BackButton") break;
        reached.push_back(panel->name());
        EXPECT_TRUE(inView(panel)) << panel->name() << " is cut off by the list's edge";
        Key(SDLK_DOWN);
    }
    const std::vector<std::string> every{"DartPanel", "PinataPanel", "ShellPanel", "SubmarinePanel", "UfoPanel"};
    EXPECT_EQ(reached, every) << "every game, in order, before the back button";
    EXPECT_EQ(HighlightedName(), "BackButton");
    Key(SDLK_UP);
    EXPECT_EQ(HighlightedName(), "UfoPanel");

    // An open panel: its buttons lie side by side, down leads on to the next game, up back.
    Key(SDLK_UP);
    Key(SDLK_UP);
    ASSERT_EQ(HighlightedName(), "ShellPanel");
    Key(SDLK_RETURN);
    ASSERT_TRUE(Reach([&] { return HighlightedName() == "PlayButton"; }));
    ASSERT_TRUE(IsUnder(Highlighted(), "ShellPanel"));
    Key(SDLK_RIGHT);
    EXPECT_EQ(HighlightedName(), "CheatSheetsButton");
    Key(SDLK_DOWN);
    EXPECT_EQ(HighlightedName(), "SubmarinePanel");
    Key(SDLK_UP);
    EXPECT_EQ(HighlightedName(), "PlayButton") << "back into the open panel";
    Key(SDLK_UP);
    EXPECT_EQ(HighlightedName(), "PinataPanel");
}

// Where a touch screen is reported the game brings its on-screen controls; keys and a pad still
// aim beside them, in the board game and in the arena.
TEST_F(PlayerInputTest, KeysAndPadsAimBesideTheTouchControls) {
    for (const char* scene : {kDartSceneName, kDart3DSceneName}) {
        SCOPED_TRACE(scene);
        TearDown();
        SetUp();
        // The machine has a touch screen: a touch on the first screen shows it.
        Start();
        ASSERT_TRUE(Until([&] { return Find("SaveButton") != nullptr; }));
        Touch(glm::vec2(5.0f, 5.0f));
        Start(scene);
        ASSERT_TRUE(Until([&] { return Playing() && Find("PauseButton") != nullptr; }));
        const bool arena = std::string(scene) == kDart3DSceneName;
        EXPECT_EQ(Find("MovementStick") != nullptr, arena) << "a stick only where it steers";
        auto aim = [&]() -> std::optional<glm::vec3> {
            Engine::GameObject* o = Find(arena ? "Cursor" : "AimMarker");
            if (!o) return std::nullopt;
            return o->transform()->position();
        };
        const glm::vec3 before = aim().value_or(glm::vec3(0.0f));
        KeyEvent(SDLK_RIGHT, true);
        Frames(10);
        KeyEvent(SDLK_RIGHT, false);
        Frame();
        ASSERT_TRUE(aim().has_value()) << "the aim shows while keys move it";
        const glm::vec3 byKeys = *aim();
        EXPECT_GT(glm::length(byKeys - before), 0.5f) << "keys move the aim";
        SDL_Event stick{};
        stick.type = SDL_CONTROLLERAXISMOTION;
        stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
        stick.caxis.value = -32767;
        Push(stick);
        Frames(10);
        stick.caxis.value = 0;
        Push(stick);
        Frame();
        ASSERT_TRUE(aim().has_value());
        EXPECT_GT(glm::length(*aim() - byKeys), 0.5f) << "the pad's stick moves the aim";
    }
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
