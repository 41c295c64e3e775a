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
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Spatium {
namespace {

// Real files in a temporary folder, so rebinding a key saves where it does no harm.
using CheatSheetViewTestBase = Testing::PracticeFixture;

// Checks the page lists against a table, once per language file, because a text key can exist in
// one language and be absent from the other. The expected counts, keys and picture numbers are the
// same for both.
TEST(CheatSheetPagesTest, EachGameHasItsPagesAndEveryTextExists) {
    struct Case {
        std::shared_ptr<BaseRunData> record;
        std::size_t pages;
        std::string first, last;
        // The largest number used by a page as picture or as diagram. Both draw on one numbering,
        // so it can exceed the page count: the first case has 6 pages and reaches 7.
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
            // Has to stop the test on a mismatch, since front() and back() below are undefined on
            // an empty list.
            ASSERT_EQ(pages.size(), c.pages);
            EXPECT_EQ(pages.front().textKey, c.first);
            EXPECT_EQ(pages.back().textKey, c.last);
            EXPECT_FALSE(pages.front().overlay.has_value()) << "every game opens on its plain picture";
            std::int32_t highest = 0;
            for (const auto& page : pages) {
                // A page without a diagram counts as 0 here and so cannot raise the maximum.
                highest = std::max({highest, page.picture, page.overlay.value_or(0)});
                EXPECT_NO_THROW(LanguageHelper::GetText(page.textKey)) << page.textKey;
                EXPECT_EQ(CheatSheetManager::PageText(page.textKey).find('{'), std::string::npos)
                    << page.textKey << ": every placeholder is filled";
            }
            EXPECT_EQ(highest, c.highestPicture);
        }
    }
    // There is no fixture to tear down in this test, so the language document is cleared by hand
    // before the next one runs.
    LanguageHelper::SetDocument({});
    EXPECT_TRUE(CheatSheetsFor(nullptr).empty());
}

TEST_F(CheatSheetViewTestBase, ControlPagesNameTheKeysThePlayerBound) {
    LanguageHelper::SetDocument(LanguageDocument::FromFile(std::string(SPATIUM_SOURCE_DIR) + "/assets/lang/english.xml"));
    const std::string text = CheatSheetManager::PageText("cheatSheet_Controls_Dart_A1");
    // The expected name comes from the input manager rather than a literal, so the test holds
    // whatever the keyboard layout calls the key.
    const std::string enter = Engine::InputManager::LayoutKeyName(Engine::Keys::Return);
    EXPECT_NE(text.find("<color=blue>" + enter + "</color> / <color=blue>A</color>"), std::string::npos) << text;
    // Only the primary key is replaced. The text is then fetched again, which shows that the key
    // name is filled in on each call and not once at load.
    input().SetKey("submit_keyboard", Engine::Keys::Space, Engine::KeyTarget::PositivePrimary);
    const std::string space = Engine::InputManager::LayoutKeyName(Engine::Keys::Space);
    EXPECT_NE(CheatSheetManager::PageText("cheatSheet_Controls_Dart_A1").find("<color=blue>" + space + "</color>"),
              std::string::npos);
    // The input manager is one instance for the whole process, so the rebinding would otherwise
    // reach later tests.
    input().ResetToDefaults();
    // An unknown binding is shown under its own name in the same blue markup, instead of failing
    // or leaving a gap.
    EXPECT_EQ(CheatSheetManager::GetPrimaryInputForKey("no_such_binding", true), "<color=blue>no_such_binding</color>");
}

std::vector<std::shared_ptr<BaseRunData>> AllGames() {
    return {std::make_shared<UfoRunData>(), std::make_shared<GM2RunData>(), std::make_shared<PinataRunData>(),
            std::make_shared<ShellGameRunData>(), std::make_shared<SubmarineGameRunData>()};
}

// Share of a picture's pixels whose alpha lies in [low, high].
double AlphaShare(const Engine::Texture2D& picture, int low, int high) {
    const auto& p = picture.pixels();
    std::size_t n = 0;
    // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4; both bounds
    // are inclusive. Four pixels with alpha 255, 255, 128 and 0 give 0.5 for the range 255 to 255.
    for (std::size_t i = 3; i < p.size(); i += 4) n += p[i] >= low && p[i] <= high;
    return static_cast<double>(n) / static_cast<double>(p.size() / 4);
}

// The build renders the pictures (tools/cheatsheets); this reads them where the game does.
TEST(CheatSheetPicturesTest, EveryPictureAndDiagramThePagesUseWasRenderedAtItsPicturesSize) {
    Engine::AppServices::SetStreamingAssetsPath(std::string(SPATIUM_SOURCE_DIR) + "/assets");
    const std::filesystem::path folder = CheatSheetPicturesFolder();
    for (const auto& record : AllGames()) {
        const std::string game = CheatSheetGameFolder(record.get());
        SCOPED_TRACE(game);
        // An empty name would vanish from the path below, and the pictures would be looked for
        // directly in the common folder.
        ASSERT_FALSE(game.empty());
        for (const CheatSheetPage& page : CheatSheetsFor(record.get())) {
            SCOPED_TRACE(page.textKey);
            std::string error;
            const auto picture = Engine::Texture2D::LoadFromFile((folder / game / (std::to_string(page.picture) + ".png")).string(), error);
            ASSERT_NE(picture, nullptr) << error;
            EXPECT_EQ(picture->width(), 960);
            EXPECT_EQ(picture->height(), 540);
            // Comparing with exactly 1.0 works because the count equals the total when no pixel
            // falls short, and a number divided by itself is exact.
            EXPECT_EQ(AlphaShare(*picture, 255, 255), 1.0) << "a screenshot is opaque";
            if (!page.overlay) continue;
            const auto overlay = Engine::Texture2D::LoadFromFile((folder / game / (std::to_string(*page.overlay) + ".png")).string(), error);
            ASSERT_NE(overlay, nullptr) << error;
            EXPECT_EQ(overlay->width(), picture->width()) << "a diagram lies exactly over its picture";
            EXPECT_EQ(overlay->height(), picture->height());
            // Marks on a clear sheet: enough to see, and the picture shows through the rest.
            EXPECT_GT(AlphaShare(*overlay, 200, 255), 0.002) << "diagram " << *page.overlay << " draws something";
            EXPECT_GT(AlphaShare(*overlay, 0, 0), 0.7) << "diagram " << *page.overlay << " leaves the picture visible";
        }
    }
}

class CheatSheetViewTest : public Testing::PracticeFixture {
protected:
    // Opens the sheets the way the game does and returns null if another view is showing, so
    // callers assert on the result. The record and the start flag must be set before ChangeMenu,
    // and the record needs the game manager that StartManagers creates. The flag is static and
    // would keep an earlier test's value, so it is set on every call.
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
    // The start was asked for with true, yet the missing record wins and the button stays hidden.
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
    // The spacer is active while the start button is hidden.
    EXPECT_TRUE(sheets->spacer->activeSelf());
    EXPECT_EQ(Selected(), "NextButton");
}

// The pinata's pictures copied into the assets' folder as a case asks, and which page shows what.
TEST_F(CheatSheetViewTest, PagesShowTheirPictureAndDiagramOrTheDrawnPictureWhenFilesAreMissing) {
    struct Case {
        const char* name;
        bool pictures, diagrams;
        // 746 by 420 is roughly the 16:9 shape of the 960 by 540 files at a height of 420; the
        // square is the drawn picture. The third case expects the square too: a missing diagram
        // makes the page give up its picture file as well.
        glm::vec2 size;  // of the picture on every page from the third on
        bool overlayOnThirdPage;
        int warnings;
    };
    const Case cases[] = {
        {"all files", true, true, {746.0f, 420.0f}, true, 0},
        {"no files", false, false, {420.0f, 420.0f}, false, 1},
        {"pictures without diagrams", true, false, {420.0f, 420.0f}, false, 1},
    };
    // Taken while the assets path still points at the source tree, as SetUp left it; the loop
    // redirects that path for each case.
    const std::filesystem::path built = CheatSheetPicturesFolder() / "pinata";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path assets = folder.Path() / c.name;
        std::filesystem::create_directories(assets / "cheatsheets" / "pinata");
        // The redirected assets path must still lead to the language files, so they are linked in
        // beside the pictures.
        std::filesystem::create_directory_symlink(std::string(SPATIUM_SOURCE_DIR) + "/assets/lang", assets / "lang");
        for (const CheatSheetPage& page : CheatSheetsFor(std::make_shared<PinataRunData>().get())) {
            for (auto [index, wanted] : {std::pair{std::optional(page.picture), c.pictures}, std::pair{page.overlay, c.diagrams}}) {
                const std::string file = index ? std::to_string(*index) + ".png" : "";
                // Skips a page without a diagram, a kind of file the case leaves out, and a file
                // copied for an earlier page, since copy_file fails when its target exists.
                if (!index || !wanted || std::filesystem::exists(assets / "cheatsheets" / "pinata" / file)) continue;
                std::filesystem::copy_file(built / file, assets / "cheatsheets" / "pinata" / file);
            }
        }
        int warnings = 0;
        Engine::Log::SetSink([&](Engine::LogLevel level, std::string_view) { warnings += level == Engine::LogLevel::Warning; });
        TearDown();  // a new world and profile for each case
        std::filesystem::remove_all(Saves());
        // SetUp points the assets path back at the source tree, so the case's own folder can only
        // be set after it, and before Open shows the first page.
        SetUp();
        Engine::AppServices::SetStreamingAssetsPath(assets);
        CheatSheetManager* sheets = Open(std::make_shared<PinataRunData>(), false);
        ASSERT_NE(sheets, nullptr);
        EXPECT_FALSE(sheets->overlayImage->gameObject()->activeSelf()) << "the first page has no diagram";
        // page is the zero-based index reached after the turn, so five turns lead from the first
        // page to the sixth. The second page, index 1, is passed without a check.
        for (int page = 1; page < 6; ++page) {
            sheets->NextImage();
            if (page < 2) continue;
            EXPECT_EQ(Engine::RectOf(sheets->image->gameObject())->sizeDelta, c.size) << "page " << page + 1;
            EXPECT_EQ(sheets->overlayImage->gameObject()->activeSelf(), c.overlayOnThirdPage) << "page " << page + 1;
        }
        EXPECT_EQ(warnings, c.warnings) << "one warning for a whole opening";
        // The sink refers to this round's local counter, so it is removed before the counter goes
        // out of scope.
        Engine::Log::SetSink({});
    }
}

}  // namespace
}  // namespace Spatium
