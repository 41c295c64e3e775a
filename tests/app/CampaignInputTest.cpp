// The campaign map played through real input only (pushed SDL events): the tutorial node, the
// neighbours of the keyboard, a level's preview by click and by touch, the start of a level's
// game and the way back to the map with the level still selected.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameLoopFixture.h"
#include "campaign/CampaignMenu.h"
#include "campaign/CheatSheetManager.h"
#include "engine/ui/Button.h"
#include "core/persistence/PersistenceManager.h"
#include "core/rundata/BaseRunData.h"
#include "core/startup/GameManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "games/pinata/PinataScenes.h"
#include "ui/menus/MainMenu.h"

namespace Spatium {
namespace {

class CampaignInputTest : public Testing::GameLoopFixture {
protected:
    static IngameMenuManager* Ingame() { return IngameMenuManager::Instance(); }
    bool Reach(const std::function<bool()>& screen) { return Until(screen) && (Frames(3), true); }
    bool Press(const std::string& name, bool touch) {
        Engine::GameObject* o = Find(name);
        return touch ? Touch(o) : Click(o);
    }
    // From an empty folder through the first start (mouse or touch) to the campaign map.
    void IntoTheCampaign(bool touch) {
        CampaignMenu::onEnableCurrentlySelectedObject = -1;  // a new program knows no node yet
        Start();
        ASSERT_TRUE(Reach([&] { return Find("SaveButton") != nullptr; }));
        ASSERT_TRUE(Press("SaveButton", touch));  // the language
        ASSERT_TRUE(Reach([&] { return Find("IsDbSavingAllowedToggle") != nullptr; }));
        ASSERT_TRUE(Press("SaveButton", touch));  // the permissions
        ASSERT_TRUE(Reach([&] { return Find("NameInputField") != nullptr; }));
        ASSERT_TRUE(Press("NameInputField", touch));
        Type("Ada");
        ASSERT_TRUE(Press("ConfirmButton", touch));
        ASSERT_TRUE(Reach([&] { return ShownAs<MainMenu>() != nullptr; }));
        ASSERT_TRUE(Press("Campaign", touch));
        ASSERT_TRUE(Until([&] { return ShownAs<CampaignMenu>() != nullptr; }));
        Frames(3);
    }
    bool Completed(std::int32_t id) const {
        const auto& levels = PersistenceManager::Instance()->CurrentProfile()->CompletedLevels();
        return std::find(levels.begin(), levels.end(), id) != levels.end();
    }
    std::string TextOf(const std::string& name) const {
        Engine::GameObject* o = Find(name);
        Engine::Text* text = o ? o->GetComponent<Engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
};

TEST_F(CampaignInputTest, KeysWalkTheMapByItsNeighbours) {
    IntoTheCampaign(false);
    if (HasFatalFailure()) return;
    // The first key shows the selection where the map put it: on the tutorial node.
    Key(SDLK_LEFT);
    EXPECT_EQ(HighlightedName(), "node 0") << "the hidden congratulation node is no target";
    // A locked level takes the selection but opens nothing.
    Key(SDLK_DOWN);
    ASSERT_EQ(HighlightedName(), "node 20");
    Key(SDLK_RETURN);
    Frames(3);
    EXPECT_EQ(Find("CampaignPreviewPopup"), nullptr);
    // The tutorial popup: read, confirmed, the three lines from the tutorial node turn white.
    Key(SDLK_UP);
    ASSERT_EQ(HighlightedName(), "node 0");
    Key(SDLK_RETURN);
    ASSERT_TRUE(Reach([&] { return Find("TutorialPopup") != nullptr; }));
    EXPECT_EQ(HighlightedName(), "ConfirmButton");
    Key(SDLK_RETURN);
    ASSERT_TRUE(Reach([&] { return Find("TutorialPopup") == nullptr; }));
    EXPECT_TRUE(Completed(0));
    EXPECT_EQ(HighlightedName(), "node 0");
    for (const char* line : {"0-10", "0-20", "0-30"}) {
        EXPECT_EQ(Find(line)->GetComponent<Engine::Image>()->color, glm::vec4(1.0f)) << line;
    }
    // Now the pinata levels open; from the left one the way down leads to the shell level below.
    Key(SDLK_DOWN);
    Key(SDLK_LEFT);
    ASSERT_EQ(HighlightedName(), "node 10");
    Key(SDLK_LEFT);
    EXPECT_EQ(HighlightedName(), "node 10");
    Key(SDLK_DOWN);
    EXPECT_EQ(HighlightedName(), "node 40");
    // Its preview: escape closes the popup only, a second escape leaves the map.
    Key(SDLK_UP);
    Key(SDLK_RETURN);
    ASSERT_TRUE(Reach([&] { return Find("CampaignPreviewPopup") != nullptr; }));
    EXPECT_EQ(HighlightedName(), "PlayButton");
    EXPECT_EQ(TextOf("ScoreToReach"), "400");
    Key(SDLK_ESCAPE);
    ASSERT_TRUE(Reach([&] { return Find("CampaignPreviewPopup") == nullptr; }));
    EXPECT_EQ(HighlightedName(), "node 10");
    Key(SDLK_ESCAPE);
    EXPECT_TRUE(Reach([&] { return ShownAs<MainMenu>() != nullptr; }));
}

TEST_F(CampaignInputTest, AClickedLevelStartsItsGameAndTheMapComesBackWithItSelected) {
    IntoTheCampaign(false);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Click(Find("node 0")));
    ASSERT_TRUE(Reach([&] { return Find("TutorialPopup") != nullptr; }));
    ASSERT_TRUE(Click(Find("ConfirmButton")));
    ASSERT_TRUE(Reach([&] { return Find("TutorialPopup") == nullptr; }));
    // A click beside the preview closes it without reaching the map.
    ASSERT_TRUE(Click(Find("node 10")));
    ASSERT_TRUE(Reach([&] { return Find("CampaignPreviewPopup") != nullptr; }));
    Click(glm::vec2(40.0f, 40.0f));
    ASSERT_TRUE(Reach([&] { return Find("CampaignPreviewPopup") == nullptr; }));
    ASSERT_TRUE(Click(Find("node 10")));
    ASSERT_TRUE(Reach([&] { return Find("PlayButton") != nullptr; }));
    ASSERT_TRUE(Click(Find("PlayButton")));
    // The profile's first pinata game: the cheat sheets come first, their start grey and dead
    // until the last of the six pages.
    ASSERT_TRUE(Reach([&] { return ShownAs<CheatSheetManager>() != nullptr; }));
    auto* sheets = ShownAs<CheatSheetManager>();
    ASSERT_EQ(sheets->Pages().size(), 6u);
    for (int page = 1; page < 6; ++page) {
        ASSERT_FALSE(sheets->startButton->IsInteractable()) << "page " << page;
        Click(Find("StartButton"));
        ASSERT_EQ(ShownAs<CheatSheetManager>(), sheets);
        ASSERT_TRUE(Click(Find("NextButton")));
    }
    EXPECT_EQ(TextOf("PageNumber"), "6 / 6");
    EXPECT_FALSE(PersistenceManager::Instance()->CurrentProfile()->HasSeenPinataTutorial());
    ASSERT_TRUE(Click(Find("StartButton")));
    ASSERT_TRUE(Until([&] { return world->activeSceneName() == kPinataSceneName && Ingame(); }, 900));
    EXPECT_TRUE(PersistenceManager::Instance()->CurrentProfile()->HasSeenPinataTutorial());
    const auto& record = GameManager::Instance()->RunDataToLoad();
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->IsCampaignLevel());
    EXPECT_FALSE(record->IsAdaptivityEnabled());
    EXPECT_EQ(record->AxisType(), AxisType::Y);
    // The game reports the goal reached: the level is completed although the map is gone.
    record->OnCampaignLevelCompleted()();
    EXPECT_TRUE(Completed(10));
    // Back through the pause menu: the map with the level still selected, now completed.
    ASSERT_TRUE(Until([&] { return Ingame()->IsGamePlaying(); }, 900));
    Key(SDLK_p);
    ASSERT_TRUE(Reach([&] { return Find("BackToMenu", "PauseMenu") != nullptr; }));
    // The cheat sheets from the pause menu: no start of their own, back leads to the pause menu.
    ASSERT_TRUE(Click(Find("CheatSheets", "PauseMenu")));
    ASSERT_TRUE(Reach([&] { return Find("NextButton", "CheatSheetsView") != nullptr; }));
    EXPECT_EQ(Find("StartButton", "CheatSheetsView"), nullptr);
    ASSERT_TRUE(Click(Find("BackButton", "CheatSheetsView")));
    ASSERT_TRUE(Reach([&] { return Find("BackToMenu", "PauseMenu") != nullptr; }));
    EXPECT_EQ(world->activeSceneName(), kPinataSceneName);
    ASSERT_TRUE(Click(Find("BackToMenu", "PauseMenu")));
    ASSERT_TRUE(Until([&] { return ShownAs<CampaignMenu>() != nullptr && !Ingame(); }, 900));
    Frames(3);
    // The first key shows the selection where the map put it: on the level played.
    Key(SDLK_RIGHT);
    EXPECT_EQ(HighlightedName(), "node 10");
    Key(SDLK_RIGHT);
    EXPECT_EQ(HighlightedName(), "node 20");
    // Played once, the pinata starts at once: no cheat sheets the second time.
    Key(SDLK_LEFT);
    Key(SDLK_RETURN);
    ASSERT_TRUE(Reach([&] { return HighlightedName() == "PlayButton"; }));
    Key(SDLK_RETURN);
    EXPECT_TRUE(Until([&] { return world->activeSceneName() == kPinataSceneName && Ingame(); }, 900));
}

// The cheat sheets read from a level's preview: paged by keys, without a start button; leaving
// them marks the tutorial seen.
TEST_F(CampaignInputTest, CheatSheetsFromThePreviewPageByKeysAndHaveNoStart) {
    IntoTheCampaign(false);
    if (HasFatalFailure()) return;
    Key(SDLK_RETURN);  // shows the selection on the tutorial node
    Key(SDLK_RETURN);
    ASSERT_TRUE(Reach([&] { return Find("TutorialPopup") != nullptr; }));
    Key(SDLK_RETURN);
    ASSERT_TRUE(Reach([&] { return Find("TutorialPopup") == nullptr; }));
    Key(SDLK_DOWN);
    ASSERT_EQ(HighlightedName(), "node 20");
    Key(SDLK_RETURN);
    ASSERT_TRUE(Reach([&] { return HighlightedName() == "PlayButton"; }));
    Key(SDLK_DOWN);
    ASSERT_EQ(HighlightedName(), "CheatSheetsButton");
    Key(SDLK_RETURN);
    ASSERT_TRUE(Reach([&] { return ShownAs<CheatSheetManager>() != nullptr; }));
    auto* sheets = ShownAs<CheatSheetManager>();
    EXPECT_EQ(Find("StartButton", "CheatSheetsView"), nullptr);
    EXPECT_NE(Find("Spacer", "CheatSheetsView"), nullptr);
    EXPECT_EQ(HighlightedName(), "NextButton");
    EXPECT_EQ(Find("Overlay", "CheatSheetsView"), nullptr) << "the first page has no diagram";
    Key(SDLK_RETURN);
    EXPECT_EQ(Find("Overlay", "CheatSheetsView"), nullptr) << "nor has the second";
    Key(SDLK_LEFT);
    ASSERT_EQ(HighlightedName(), "PreviousButton");
    Key(SDLK_RETURN);
    EXPECT_EQ(sheets->ImageIndex(), 0u);
    EXPECT_EQ(HighlightedName(), "NextButton") << "back on the first page the next button leads";
    // To the end: no start here, so the previous button takes the selection.
    for (int page = 1; page < 6; ++page) Key(SDLK_RETURN);
    EXPECT_EQ(sheets->ImageIndex(), 5u);
    EXPECT_EQ(HighlightedName(), "PreviousButton");
    EXPECT_NE(Find("Overlay", "CheatSheetsView"), nullptr) << "the last page draws its diagram";
    Key(SDLK_ESCAPE);
    ASSERT_TRUE(Reach([&] { return ShownAs<CampaignMenu>() != nullptr; }));
    EXPECT_TRUE(PersistenceManager::Instance()->CurrentProfile()->HasSeenPinataTutorial());
}

TEST_F(CampaignInputTest, TouchesOpenAndCloseThePreview) {
    IntoTheCampaign(true);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Touch(Find("node 0")));
    ASSERT_TRUE(Reach([&] { return Find("TutorialPopup") != nullptr; }));
    ASSERT_TRUE(Touch(Find("ConfirmButton")));
    ASSERT_TRUE(Reach([&] { return Find("TutorialPopup") == nullptr; }));
    ASSERT_TRUE(Touch(Find("node 30")));
    ASSERT_TRUE(Reach([&] { return Find("CampaignPreviewPopup") != nullptr; }));
    ASSERT_TRUE(Touch(Find("BackButton", "CampaignPreviewPopup")));
    ASSERT_TRUE(Reach([&] { return Find("CampaignPreviewPopup") == nullptr; }));
    ASSERT_TRUE(Touch(Find("BackButton", "CampaignView")));
    EXPECT_TRUE(Reach([&] { return ShownAs<MainMenu>() != nullptr; }));
}

}  // namespace
}  // namespace Spatium
