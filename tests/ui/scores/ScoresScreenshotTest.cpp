// The score views as a player sees them at 720p, in English and German: the high-score rows,
// a profile's statistics and achievements, and the unlock popup. The pictures stay in the build
// folder to be looked at; the checks here are that they were drawn and are not blank.
#include <gtest/gtest.h>

#include "../../settings/MenuScreenshot.h"
#include "ScoreRuns.h"
#include "ui/profiles/ProfileMenus.h"
#include "ui/profiles/ProfileViewOpeners.h"
#include "ui/scores/HighScoreMenu.h"
#include "ui/scores/ScoresMenus.h"
#include "ui/scores/ShowAchievementsMenu.h"
#include "ui/scores/ShowProfileScoresMenu.h"
#include "ui/scores/UnlockAchievementsPopup.h"

namespace Spatium {
namespace {

using Testing::AddRun;

class ScoresScreenshotTest : public Testing::MenuScreensFixture {};

Menu* ShownNow() {
    Menu* shown = nullptr;
    for (Menu* menu : Engine::World::Current()->FindObjectsOfType<Menu>()) {
        if (!menu->gameObject()->IsDestroyRequested()) shown = menu;
    }
    return shown;
}

TEST_F(ScoresScreenshotTest, ScoreViewsAndPopup) {
    RegisterProfileMenus();
    RegisterScoresMenus();
    auto prepare = [](PersistenceManager& persistence) {
        Testing::Settled({"Ada", "Bo", "Cleo"})(persistence);
        Profile& ada = *persistence.Profiles().Find("Ada");
        Profile& bo = *persistence.Profiles().Find("Bo");
        Profile& cleo = *persistence.Profiles().Find("Cleo");
        AddRun(ada, 2, 12, AxisType::XY);
        AddRun(ada, 2, 7, AxisType::XY);
        AddRun(ada, 2, 3, AxisType::XY);
        AddRun(bo, 2, 9, AxisType::XY);
        AddRun(cleo, 2, 15, AxisType::XY);
        AddRun(ada, 5, 300, AxisType::X);
        AddRun(bo, 1, 95.5f, AxisType::XY);
        AddRun(cleo, 100, 6, AxisType::XZ);
        AddRun(bo, 42, 240, AxisType::XY);
        persistence.AddUnlockedAchievement(1);
        persistence.AddUnlockedAchievement(2);
        persistence.AddUnlockedAchievement(5);
    };
    auto german = [] { PersistenceManager::Instance()->SetCurrentLanguage(Language::German); };
    std::vector<Testing::MenuShot> shots = {
        {"scores_games.png", MenuType::HighscoreView, {}, {}, {}},
        {"scores_values.png", MenuType::HighscoreView, {}, [] {
             if (auto* m = dynamic_cast<HighScoreMenu*>(ShownNow())) m->ShowHighScoreValues(std::nullopt, 2, AxisType::XY);
         }, {}},
        {"scores_stats.png", MenuType::ShowProfileScoresView, {}, [] {
             if (auto* m = dynamic_cast<ShowProfileScoresMenu*>(ShownNow())) {
                 m->ShowValues(ProfileRuns(*PersistenceManager::Instance(), "Ada"), 2, AxisType::XY);
             }
         }, {}},
        {"scores_achievements.png", MenuType::AchievementsView, {}, [] {
             if (auto* m = dynamic_cast<ShowAchievementsMenu*>(ShownNow())) m->ShowAchievementsForProfile("Ada");
         }, {}},
        {"scores_popup.png", MenuType::MainView, {}, [] {
             UnlockAchievementsPopup* popup = UnlockAchievementsPopup::Create();
             popup->AddUnlockedAchievementInPopup(4);
             popup->AddUnlockedAchievementInPopup(13);
         }, {}},
        {"scores_achievements_de.png", MenuType::AchievementsView, german, [] {
             if (auto* m = dynamic_cast<ShowAchievementsMenu*>(ShownNow())) m->ShowAchievementsForProfile("Ada");
         }, {}},
        {"scores_stats_de.png", MenuType::ShowProfileScoresView, {}, [] {
             if (auto* m = dynamic_cast<ShowProfileScoresMenu*>(ShownNow())) m->ShowProfile("Ada");
         }, {}},
    };
    const auto drawn = Testing::RenderMenuShots(shots, prepare, folder, *store);
    ASSERT_EQ(drawn.size(), shots.size());
    for (const std::string& path : drawn) {
        const Testing::Png png = Testing::LoadPng(path);
        ASSERT_GT(png.width, 0) << path;
        // Not one flat colour: the panel and its texts are drawn.
        EXPECT_NE(png.At(png.width / 2, png.height / 2), png.At(4, 4)) << path;
    }
    ClearProfileViewOpeners();
}

}  // namespace
}  // namespace Spatium
