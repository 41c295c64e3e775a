// The cheat sheets: each game's pages by the class of the run record, and the view's safety for a
// record without pages (nothing to index, a way out selected) or with the start not offered.
#include <gtest/gtest.h>

#include "PracticeFixture.h"
#include "campaign/CheatSheetManager.h"
#include "core/rundata/GM2RunData.h"
#include "core/rundata/PinataRunData.h"
#include "core/rundata/ShellGameRunData.h"
#include "core/rundata/SubmarineGameRunData.h"
#include "core/rundata/UfoRunData.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace Spatium {
namespace {

// Real files in a temporary folder, so rebinding a key saves where it does no harm.
using CheatSheetViewTestBase = Testing::PracticeFixture;

TEST(CheatSheetPagesTest, EachGameHasItsPagesAndEveryTextExists) {
    struct Case {
        std::shared_ptr<BaseRunData> record;
        std::size_t pages;
        std::string first, last;
        std::int32_t highestPicture;
    };
    const Case cases[] = {
        {std::make_shared<UfoRunData>(), 6, "cheatSheet_Description_Ufo", "cheatSheet_Controls_Ufo_A", 7},
        {std::make_shared<GM2RunData>(), 6, "cheatSheet_Description_Dart", "cheatSheet_Controls_Dart_A2", 5},
        {std::make_shared<PinataRunData>(), 6, "cheatSheet_Description_Pinata", "cheatSheet_Controls_Pinata_A2", 5},
        {std::make_shared<ShellGameRunData>(), 5, "cheatSheet_Description_Shell", "cheatSheet_Controls_Shell_A", 5},
        {std::make_shared<SubmarineGameRunData>(), 10, "cheatSheet_Description_Submarine",
         "cheatSheet_Description_Submarine_LightsOn_A_all2", 11},
    };
    for (const char* file : {"english.xml", "german.xml"}) {
        LanguageHelper::SetDocument(LanguageDocument::FromFile(std::string(SPATIUM_SOURCE_DIR) + "/assets/lang/" + file));
        for (const Case& c : cases) {
            const auto pages = CheatSheetsFor(c.record.get());
            SCOPED_TRACE(c.first);
            ASSERT_EQ(pages.size(), c.pages);
            EXPECT_EQ(pages.front().textKey, c.first);
            EXPECT_EQ(pages.back().textKey, c.last);
            EXPECT_FALSE(pages.front().overlay.has_value()) << "every game opens on its plain picture";
            std::int32_t highest = 0;
            for (const auto& page : pages) {
                highest = std::max({highest, page.picture, page.overlay.value_or(0)});
                EXPECT_NO_THROW(LanguageHelper::GetText(page.textKey)) << page.textKey;
                EXPECT_EQ(CheatSheetManager::PageText(page.textKey).find('{'), std::string::npos)
                    << page.textKey << ": every placeholder is filled";
            }
            EXPECT_EQ(highest, c.highestPicture);
        }
    }
    LanguageHelper::SetDocument({});
    EXPECT_TRUE(CheatSheetsFor(nullptr).empty());
}

TEST_F(CheatSheetViewTestBase, ControlPagesNameTheKeysThePlayerBound) {
    LanguageHelper::SetDocument(LanguageDocument::FromFile(std::string(SPATIUM_SOURCE_DIR) + "/assets/lang/english.xml"));
    const std::string text = CheatSheetManager::PageText("cheatSheet_Controls_Dart_A1");
    const std::string enter = Engine::InputManager::LayoutKeyName(Engine::Keys::Return);
    EXPECT_NE(text.find("<color=blue>" + enter + "</color> / <color=blue>A</color>"), std::string::npos) << text;
    input().SetKey("submit_keyboard", Engine::Keys::Space, Engine::KeyTarget::PositivePrimary);
    const std::string space = Engine::InputManager::LayoutKeyName(Engine::Keys::Space);
    EXPECT_NE(CheatSheetManager::PageText("cheatSheet_Controls_Dart_A1").find("<color=blue>" + space + "</color>"),
              std::string::npos);
    input().ResetToDefaults();
    EXPECT_EQ(CheatSheetManager::GetPrimaryInputForKey("no_such_binding", true), "<color=blue>no_such_binding</color>");
}

class CheatSheetViewTest : public Testing::PracticeFixture {
protected:
    CheatSheetManager* Open(std::shared_ptr<BaseRunData> record, bool start) {
        StartManagers();
        EXPECT_TRUE(persistence->AddProfile("Ada"));
        RegisterCheatSheets();
        MainMenu* main = OpenMainMenu();
        gameManager->SetRunDataToLoad(std::move(record));
        CheatSheetManager::ShowStartButton = start;
        main->ChangeMenu(MenuType::CheatSheetsView);
        Frames(2);
        return ShownAs<CheatSheetManager>();
    }
    static std::string Selected() {
        Engine::GameObject* o = Engine::EventSystem::current()->currentSelectedGameObject();
        return o ? o->name() : "<nothing>";
    }
};

TEST_F(CheatSheetViewTest, WithoutARecordTheViewShowsNothingAndOffersTheWayOut) {
    CheatSheetManager* sheets = Open(nullptr, true);
    ASSERT_NE(sheets, nullptr);
    EXPECT_TRUE(sheets->Pages().empty());
    EXPECT_EQ(Selected(), "BackButton");
    EXPECT_FALSE(sheets->startButton->gameObject()->activeSelf()) << "nothing to start";
    EXPECT_FALSE(sheets->nextButton->IsInteractable());
    sheets->BackToPreviousMenu();  // nothing to mark seen, nothing to dereference
    Frames(2);
    EXPECT_NE(ShownAs<MainMenu>(), nullptr);
}

TEST_F(CheatSheetViewTest, AGameThisBuildLacksOffersNoStart) {
    // The submarine's scene is not registered here: its sheets can be read, not started.
    CheatSheetManager* sheets = Open(std::make_shared<SubmarineGameRunData>(), true);
    ASSERT_NE(sheets, nullptr);
    EXPECT_EQ(sheets->Pages().size(), 10u);
    EXPECT_FALSE(sheets->startButton->gameObject()->activeSelf());
    EXPECT_TRUE(sheets->spacer->activeSelf());
    EXPECT_EQ(Selected(), "NextButton");
}

}  // namespace
}  // namespace Spatium
