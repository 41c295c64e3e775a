// The practice view and the difficulty selection driven like a player: the first-visit welcome,
// the option lists of a record, the score table per axis set, and the start of the game scene.
#include <gtest/gtest.h>

#include <memory>

#include "PracticeFixture.h"
#include "campaign/CheatSheetManager.h"
#include "campaign/DifficultySelectMenu.h"
#include "campaign/LevelSelectMenu.h"
#include "games/common/LevelTemplates.h"
#include "campaign/PracticeMenu.h"
#include "campaign/ShowGameOptionsMenu.h"
#include "core/persistence/SaveFileWrapper.h"
#include "core/rundata/LevelInfo.h"
#include "core/rundata/ShellGameRunData.h"
#include "core/rundata/SubmarineGameRunData.h"
#include "core/rundata/UfoRunData.h"
#include "engine/core/Templates.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"

namespace Spatium {
namespace {

class CheatSheetsStandIn : public Menu {};

class PracticeMenusTest : public Testing::PracticeFixture {
protected:
    void SetUp() override {
        PracticeFixture::SetUp();
        // The selection is static and outlives a test, so it goes back to -1 before the managers
        // start.
        PracticeMenu::onEnableCurrentlySelectedObject = -1;
        StartManagers();
        // A fatal failure in SetUp keeps the test body from running, which matters because the
        // tests use CurrentProfile() without a null check.
        ASSERT_TRUE(persistence->AddProfile("Ada"));
    }
    // The difficulty selection for this record, opened from the practice view.
    DifficultySelectMenu* OpenDifficulty(std::shared_ptr<BaseRunData> record) {
        persistence->CurrentProfile()->CompletedLevels().push_back(1);  // no welcome popup
        MainMenu* main = OpenMainMenu();
        // ASSERT_NE cannot be used in a function that returns a value, so this records the failure
        // and returns null; the callers assert on the result.
        EXPECT_NE(main, nullptr);
        if (!main) return nullptr;
        main->ChangeMenu(MenuType::PracticeView);
        Frames(2);
        // This path skips the play button of a game's panel, which would hand over an adaptive
        // record, so the flag is set by hand.
        record->SetIsAdaptivityEnabled(true);
        // ChangeMenu passes only the view type, so the record has to be in the game manager before
        // the view changes. The pointer is moved, but a caller that kept its own copy can still
        // read the record afterwards.
        gameManager->SetRunDataToLoad(std::move(record));
        // If the practice view is not up, nothing is changed and ShownAs below returns null.
        if (auto* practice = ShownAs<PracticeMenu>()) practice->ChangeMenu(MenuType::DifficultySelectView);
        Frame();
        return ShownAs<DifficultySelectMenu>();
    }
    // Flattens the score table to one string per row, with a ";" after each text: a row with "Ada"
    // and "20" becomes "Ada;20;". The header is a row like the others and counts in the size.
    std::vector<std::string> ScoreRows(DifficultySelectMenu& menu) {
        std::vector<std::string> rows;
        for (const auto& row : menu.StatButtons()) {
            if (!row) continue;
            std::string line;
            for (Engine::Text* text : row->GetComponentsInChildren<Engine::Text>(true)) line += text->text + ";";
            rows.push_back(line);
        }
        return rows;
    }
    // A finished run whose time is the score the table shows; the other two values stay zero
    // because no test here looks at them.
    static SubmarineGameRunData Submarine(AxisType axis, float time) {
        SubmarineGameRunData run;
        run.SetAxisType(axis);
        run.SetValues(time, 0, 0.0f);
        return run;
    }
};

TEST_F(PracticeMenusTest, FirstVisitOfAProfileWelcomesOnceAndIsKeptInItsFile) {
    MainMenu* main = OpenMainMenu();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(Find("Practice"), nullptr) << "the main view offers practice once it exists";
    ASSERT_TRUE(Press("Practice"));
    Frames(2);
    ASSERT_NE(ShownAs<PracticeMenu>(), nullptr);
    ASSERT_TRUE(PopupOpen());
    // Held by reference, so the size check at the end sees whatever the second visit might add.
    const auto& levels = persistence->CurrentProfile()->CompletedLevels();
    ASSERT_EQ(levels, std::vector<std::int32_t>{kPracticeVisitedMarker});
    // Read back from the disk and not from memory. The test never saves by itself, so the visit
    // alone must have written the file.
    const std::string saved =
        SaveFileWrapper::Read(Saves() / persistence->CurrentProfile()->GetFileName());
    EXPECT_NE(saved.find("-100"), std::string::npos) << "the marker is saved with the profile";
    EXPECT_FALSE(Press("BackButton")) << "the popup holds the view still";
    ASSERT_TRUE(ConfirmPopup());
    EXPECT_FALSE(PopupOpen());

    ASSERT_TRUE(Press("BackButton"));
    ASSERT_NE(ShownAs<MainMenu>(), nullptr);
    ASSERT_TRUE(Press("Practice"));
    Frames(2);
    ASSERT_NE(ShownAs<PracticeMenu>(), nullptr);
    EXPECT_FALSE(PopupOpen()) << "a later visit does not welcome again";
    EXPECT_EQ(levels.size(), 1u);
}

TEST_F(PracticeMenusTest, DartPanelOpensAndItsPlayButtonHandsOverAnAdaptiveRecord) {
    persistence->CurrentProfile()->CompletedLevels().push_back(1);
    MainMenu* main = OpenMainMenu();
    ASSERT_NE(main, nullptr);
    main->ChangeMenu(MenuType::PracticeView);
    Frames(2);
    auto* practice = ShownAs<PracticeMenu>();
    ASSERT_NE(practice, nullptr);
    ShowGameOptionsMenu* dart = practice->DartPanel();
    ASSERT_NE(dart, nullptr);
    EXPECT_EQ(Find("PlayButton"), nullptr) << "closed: only the game's name";
    ASSERT_TRUE(Press("DartPanel"));
    Frames(12);
    EXPECT_TRUE(dart->IsOpen());
    ASSERT_TRUE(Press("PlayButton"));
    // The cast gives null for a record of another game, so the assertion below also checks the
    // type. The game manager keeps the ownership.
    auto* record = dynamic_cast<GM2RunData*>(gameManager->RunDataToLoad().get());
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->IsAdaptivityEnabled());
    ASSERT_NE(ShownAs<DifficultySelectMenu>(), nullptr);
}

TEST_F(PracticeMenusTest, UfoShowsPlayTimeAndGroupsAndStartsWithTheChosenValues) {
    RegisterStandInScene("Game100");
    persistence->CurrentProfile()->SetHasSeenUfoTutorial(true);
    auto record = std::make_shared<UfoRunData>();
    DifficultySelectMenu* menu = OpenDifficulty(record);
    ASSERT_NE(menu, nullptr);
    const auto& lists = menu->Dropdowns();
    // The UFO's axis list has the single entry "xz", and an option with fewer than two entries
    // gets no dropdown. That leaves the play time at index 0 and the groups at index 1.
    ASSERT_EQ(lists.size(), 2u) << "no axis list for a single plane";
    std::vector<std::string> times, groups;
    for (const auto& option : lists[0]->options) times.push_back(option.text);
    for (const auto& option : lists[1]->options) groups.push_back(option.text);
    EXPECT_EQ(times, (std::vector<std::string>{"120", "90", "60", "30"}));
    EXPECT_EQ(groups, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    // The preselected entries mirror the record's defaults: index 2 of the times is 60, index 0 of
    // the groups is 5.
    EXPECT_EQ(lists[0]->value(), 2);
    EXPECT_EQ(lists[1]->value(), 0);
    const auto titles = lists[0]->transform()->parent()->gameObject()->GetComponentsInChildren<Engine::Text>(true);
    EXPECT_EQ(titles.front()->text, LanguageHelper::GetText("difficultySelectMenu_MaxPlayTime"));

    // Entry 3 is "30" in the first list and "2" in the second, the values expected in the record
    // after the start.
    lists[0]->SetValue(3);
    lists[1]->SetValue(3);
    ASSERT_TRUE(Press("StartButton"));
    FinishSceneChange();
    EXPECT_EQ(startedScenes, std::vector<std::string>{"Game100"});
    EXPECT_EQ(record->MaxPlayTime(), 30.0f);
    EXPECT_EQ(record->HumanGroups(), 2);
    EXPECT_TRUE(record->IsAdaptivityEnabled());
    EXPECT_EQ(gameManager->MenuToOpenInMainMenu(), MenuType::PracticeView) << "the game returns to practice";
}

TEST_F(PracticeMenusTest, TheSceneFollowsTheChosenAxisSetExceptForTheShellGame) {
    struct Case {
        std::shared_ptr<BaseRunData> record;
        // Index into the axis dropdown, not an AxisType value; the same index means different axes
        // for different games.
        int axisEntry;
        const char* scene;
    };
    // The submarine lists xy, xz, zy, xyz, so entry 3 is the spatial set and leads to the 3D
    // scene, while entry 1 (xz) stays with the flat one. The shell game lists x, y, z, xy, xz, zy,
    // xyz; its entry 6 is also xyz, yet the scene stays "Game42".
    const Case cases[] = {
        {std::make_shared<ShellGameRunData>(), 6, "Game42"},
        {std::make_shared<SubmarineGameRunData>(), 3, "3D-Game1"},
        {std::make_shared<SubmarineGameRunData>(), 1, "Game1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Each case rebuilds the fixture by hand. The base SetUp is called because the one of this
        // class adds "Ada" unconditionally, while here she is added only when no profile is
        // current after the restart.
        TearDown();
        PracticeFixture::SetUp();
        startedScenes.clear();
        StartManagers();
        if (!persistence->CurrentProfile()) {
            ASSERT_TRUE(persistence->AddProfile("Ada"));
        }
        RegisterStandInScene(c.scene);
        // Without cheat sheets to show, a first game starts at once.
        DifficultySelectMenu* menu = OpenDifficulty(c.record);
        ASSERT_NE(menu, nullptr);
        // Both games offer several axis sets, so the axis list is shown and comes first.
        menu->Dropdowns().front()->SetValue(c.axisEntry);
        ASSERT_TRUE(Press("StartButton"));
        FinishSceneChange();
        EXPECT_EQ(startedScenes, std::vector<std::string>{c.scene});
    }
}

TEST_F(PracticeMenusTest, TheAxisListRebuildsTheScoreTableWithoutChangingTheRecord) {
    persistence->CurrentProfile()->AddResult(Submarine(AxisType::XY, 20.0f));
    ASSERT_TRUE(persistence->AddProfile("Bo"));
    persistence->Profiles().Find("Bo")->AddResult(Submarine(AxisType::XYZ, 41.256f));
    persistence->Profiles().Find("Bo")->AddResult(Submarine(AxisType::XY, 15.5f));
    // "Bo" was added last, so "Ada" is made current again before the menu opens.
    persistence->SetCurrentProfile(persistence->Profiles().Find("Ada"));
    auto record = std::make_shared<SubmarineGameRunData>();
    DifficultySelectMenu* menu = OpenDifficulty(record);
    ASSERT_NE(menu, nullptr);
    const std::string header = LanguageHelper::GetText("stats_Profile") + ";" + LanguageHelper::GetText("stats_Score") + ";";
    // A new record stands on XY, so Bo's 41.256 for XYZ is left out. The lower time ranks first:
    // 15.5 before 20.
    EXPECT_EQ(ScoreRows(*menu), (std::vector<std::string>{header, "Bo;15.5;", "Ada;20;"})) << "shown at once";
    ASSERT_TRUE(menu->noScoresText);
    EXPECT_FALSE(menu->noScoresText->activeSelf());

    Engine::Dropdown* axes = menu->Dropdowns().front().Get();
    axes->SetValue(3);
    Frame();
    // Entry 3 is xyz, where only Bo has a result; 41.256 is shown with two decimals as 41.26.
    EXPECT_EQ(ScoreRows(*menu), (std::vector<std::string>{header, "Bo;41.26;"}));
    EXPECT_EQ(record->AxisType(), AxisType::XY) << "the record changes only at the start";
    axes->SetValue(0);
    Frame();
    // The header and two profiles: going back to xy restores both rows.
    EXPECT_EQ(ScoreRows(*menu).size(), 3u);
    axes->SetValue(1);
    Frame();
    EXPECT_TRUE(ScoreRows(*menu).empty()) << "no results for XZ: no table";
    EXPECT_TRUE(menu->noScoresText->activeSelf()) << "but a word that there are none yet";
    EXPECT_EQ(record->AxisType(), AxisType::XY);
}

TEST_F(PracticeMenusTest, AFirstGameOpensTheCheatSheetsWithTheirStartButtonOnceTheyExist) {
    RegisterStandInScene("Game2");
    // A stand-in for the cheat-sheet view: a plain menu panel.
    Engine::Templates::Register("Test/CheatSheets", [](Engine::Transform* parent) {
        Engine::GameObject* panel = Engine::GameObject::Create("CheatSheetsStandIn", parent);
        panel->AddComponent<CheatSheetsStandIn>();
        return panel;
    });
    MainMenuManager::RegisterViewTemplate(MenuType::CheatSheetsView, "Test/CheatSheets");
    // Cleared first, so that a true value below can only come from pressing start.
    CheatSheetManager::ShowStartButton = false;
    DifficultySelectMenu* menu = OpenDifficulty(std::make_shared<GM2RunData>());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Press("StartButton"));
    EXPECT_NE(ShownAs<CheatSheetsStandIn>(), nullptr);
    EXPECT_TRUE(CheatSheetManager::ShowStartButton);
    // Gives a scene change the time to finish, so that an empty list really means no game was
    // started.
    FinishSceneChange();
    EXPECT_TRUE(startedScenes.empty()) << "the cheat sheets start the game";

    // Seen once: the next start goes straight to the game.
    persistence->SetPlayedForGame(2);
    ShownAs<CheatSheetsStandIn>()->BackToPreviousMenu();
    Frame();
    // Going back shows the same menu object again, not a new one, so the pointer taken earlier
    // remains usable.
    ASSERT_EQ(Shown(), menu);
    ASSERT_TRUE(Press("StartButton"));
    FinishSceneChange();
    EXPECT_EQ(startedScenes, std::vector<std::string>{"Game2"});
}

TEST_F(PracticeMenusTest, LevelListShowsTheFolderOfTheAxisSetAndWritesTheChosenPath) {
    // Makes the builder for one level template. A null key yields a level without LevelInfo, which
    // tests the fallback texts. The key is captured as a bare pointer, so it must outlive the
    // registration, as string literals do.
    const auto level = [](const char* key, std::int32_t id) {
        return [key, id](Engine::Transform* parent) {
            Engine::GameObject* root = Engine::GameObject::Create("Level", parent);
            if (key) {
                // The information may sit on an inactive part of the level.
                Engine::GameObject* part = Engine::GameObject::Create("Info", root->transform());
                part->SetActive(false);
                auto* info = part->AddComponent<LevelInfo>();
                info->levelName = key;
                info->description = "levelSelectMenu_Title";
                info->levelID = id;
            }
            return root;
        };
    };
    RegisterLevelTemplate(kLevelFolder2D, "Reef", level("mainMenu_CurrentProfile", 7));
    RegisterLevelTemplate(kLevelFolder2D, "Cave", level(nullptr, 0));
    RegisterLevelTemplate(kLevelFolder3D, "Trench", level(nullptr, 0));
    persistence->CurrentProfile()->CompletedLevels().push_back(1);
    MainMenu* main = OpenMainMenu();
    ASSERT_NE(main, nullptr);
    auto record = std::make_shared<SubmarineGameRunData>();
    // Set before the view opens, since the record's axis set decides which folder is listed.
    gameManager->SetRunDataToLoad(record);
    main->ChangeMenu(MenuType::LevelSelectView);
    Frame();
    auto* levels = ShownAs<LevelSelectMenu>();
    ASSERT_NE(levels, nullptr);
    std::vector<std::string> shown;
    for (const auto& button : levels->Buttons()) {
        for (Engine::Text* text : button->GetComponentsInChildren<Engine::Text>(true)) shown.push_back(text->text);
    }
    // Reef was registered first but Cave is listed first, so the order goes by name. Cave has no
    // information and shows its template name; Reef shows the texts behind its two keys, with the
    // level ID 7 filled in. Trench belongs to the other folder and is absent.
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "Cave", LanguageHelper::GetText("levelSelectMenu_Description") + " Cave",
                         LanguageHelper::GetText("mainMenu_CurrentProfile", {"7"}),
                         LanguageHelper::GetText("levelSelectMenu_Title")}));
    levels->Buttons()[1]->GetComponent<Engine::Button>()->Press();
    Frame();
    EXPECT_EQ(record->LevelPath(), "Prefabs/Levels/2D/Reef");
    ASSERT_NE(ShownAs<DifficultySelectMenu>(), nullptr);

    ShownAs<DifficultySelectMenu>()->BackToPreviousMenu();
    Frame();
    // The record still holds the path of Reef from the previous choice, so the check below shows
    // that this button clears it.
    ASSERT_TRUE(Press("RandomLevelButton"));
    EXPECT_EQ(record->LevelPath(), "") << "the random level has no path";

    ShownAs<DifficultySelectMenu>()->BackToPreviousMenu();
    Frame();
    record->SetAxisType(AxisType::XYZ);
    // The axis set was changed behind the view's back, so the list is rebuilt explicitly. Only
    // Trench lies in the 3D folder.
    ShownAs<LevelSelectMenu>()->UpdateLevels();
    ASSERT_EQ(ShownAs<LevelSelectMenu>()->Buttons().size(), 1u);
    ShownAs<LevelSelectMenu>()->Buttons()[0]->GetComponent<Engine::Button>()->Press();
    Frame();
    EXPECT_EQ(record->LevelPath(), "Prefabs/Levels/3D/Trench");
    // Takes the registered levels out again, so that a later test does not list them.
    ClearLevelTemplates();
}

TEST_F(PracticeMenusTest, APanelOpensOnlyOnceTheOtherOneHasClosed) {
    Engine::GameObject* list = world->CreateObject("List");
    const auto panel = [&](const char* name) {
        Engine::GameObject* object = world->CreateObject(name, list->transform());
        return object->AddComponent<ShowGameOptionsMenu>();
    };
    ShowGameOptionsMenu* first = panel("First");
    ShowGameOptionsMenu* second = panel("Second");
    Frame();
    first->HighlightThisPanel();
    Frames(2);
    EXPECT_TRUE(first->IsOpen()) << "nothing else was open";
    // IsOpen() is already true while the opening animation runs; the extra frames let the animator
    // reach its open state.
    Frames(12);
    ASSERT_TRUE(first->PanelAnimator()->IsInState(ShowGameOptionsMenu::kOpenState));

    second->HighlightThisPanel();
    // The first panel stops counting as open at once, but its animation still has to close it. The
    // second waits for that, so in this frame neither is open.
    Frame();
    EXPECT_FALSE(first->IsOpen());
    EXPECT_FALSE(second->IsOpen()) << "waits while the other one is still open";
    Frames(12);
    EXPECT_TRUE(second->IsOpen());
    EXPECT_TRUE(first->PanelAnimator()->IsInState(ShowGameOptionsMenu::kClosedState));
    second->HighlightThisPanel();
    Frame();
    EXPECT_TRUE(second->IsOpen()) << "an open panel stays open";
}

}  // namespace
}  // namespace Spatium
