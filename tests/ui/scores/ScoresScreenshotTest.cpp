// The score views as a player sees them at 720p, in English and German: the high-score rows,
// a profile's statistics and achievements, and the unlock popup. The pictures stay in the build
// folder to be looked at; the checks here are that they were drawn and are not blank.
#include <gtest/gtest.h>

#include "../../settings/MenuScreenshot.h"
#include "ScoreRuns.h"
#include "engine/ui/Selectable.h"
#include "ui/profiles/ProfileMenus.h"
#include "ui/profiles/ProfileViewOpeners.h"
#include "ui/scores/HighScoreMenu.h"
#include "ui/scores/ScoresMenus.h"
#include "ui/scores/ShowAchievementsMenu.h"
#include "ui/scores/ShowProfileScoresMenu.h"
#include "ui/scores/UnlockAchievementsPopup.h"
#include "../../adaptivity_service/SessionFixtures.h"
#include "adaptivity_service/PersistenceAdaptivityManager.h"

namespace Spatium {
namespace {

using Testing::AddRun;

// Adds nothing to the shared fixture except a suite name of its own for these tests.
class ScoresScreenshotTest : public Testing::MenuScreensFixture {};

// Sessions of two abilities with a few answers each, as practice play leaves them.
void StoreSessions() {
    // The instance comes from the component that the first shot below adds to SharedManagers, so
    // this has to run after that shot. Without an instance the function returns and no sessions
    // are stored.
    PersistenceAdaptivityManager* storage = PersistenceAdaptivityManager::Instance();
    if (!storage) return;
    // Each inner list is one session, and each pair is the item's difficulty and whether it was
    // solved. The four dart sessions hold 4, 6, 7 and 8 answers at rising difficulties, which
    // gives the progress view a climbing series.
    const std::vector<std::vector<std::pair<float, bool>>> dart = {
        {{3, true}, {6, false}, {4, true}, {5, false}},
        {{4, true}, {6, false}, {5, true}, {5.5f, false}, {4.5f, true}, {5.2f, true}},
        {{5, true}, {6, true}, {7, false}, {6.5f, true}, {7.5f, false}, {6.8f, false}, {6.2f, true}},
        {{6, true}, {7, true}, {8, false}, {7.2f, true}, {7.8f, false}, {7.5f, true}, {7.6f, false}, {7.4f, true}},
    };
    // The first session has only solved answers, the second has two solved and two failed.
    const std::vector<std::vector<std::pair<float, bool>>> pinata = {{{8, true}, {9, true}}, {{7, true}, {9, false}, {8, true}, {8.5f, false}}};
    auto store = [&](Tarvex::AbilityType ability, const std::vector<std::vector<std::pair<float, bool>>>& sessions) {
        for (const auto& answers : sessions) {
            std::vector<Tarvex::Persistence::ChangeItemRecord> records;
            for (const auto& [b, solved] : answers) {
                // The id is taken from the record count before the push, so ids run t0, t1, ...
                // and start again at t0 in the next session.
                auto r = Testing::Change("t" + std::to_string(records.size()),
                                         solved ? Tarvex::AnswerState::Success : Tarvex::AnswerState::Failed);
                r.CurrentDifficulty = b;
                r.CurrentDiscriminationPower = 3.0f;
                records.push_back(r);
            }
            auto session = Testing::MakeSession(ability, std::move(records));
            // The address is that of a local which ends with this iteration, so it is valid just
            // for the length of the call.
            storage->SaveWindowAndSendSession(&session);
        }
    };
    store(Tarvex::AbilityType::DARTBOARD2D_XY, dart);
    store(Tarvex::AbilityType::PINATA_MODE1D_X, pinata);
}

// Returns the last menu found that is not already marked for destruction, because a replaced menu
// can still turn up in the search. The result is null when there is none. The callers put it
// through dynamic_cast, so a null or a menu of another type skips their step and the picture is
// taken without it.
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
        // Find is dereferenced without a check, so these names have to match the list given to
        // Settled above.
        Profile& ada = *persistence.Profiles().Find("Ada");
        Profile& bo = *persistence.Profiles().Find("Bo");
        Profile& cleo = *persistence.Profiles().Find("Cleo");
        // These five runs share the pair 2 and XY that the values and stats shots open. The scores
        // interleave across profiles: Cleo 15, Ada 12, Bo 9, then Ada 7 and 3.
        AddRun(ada, 2, 12, AxisType::XY);
        AddRun(ada, 2, 7, AxisType::XY);
        AddRun(ada, 2, 3, AxisType::XY);
        AddRun(bo, 2, 9, AxisType::XY);
        AddRun(cleo, 2, 15, AxisType::XY);
        AddRun(ada, 5, 300, AxisType::X);
        AddRun(bo, 1, 95.5f, AxisType::XY);
        AddRun(cleo, 100, 6, AxisType::XZ);
        AddRun(bo, 42, 240, AxisType::XY);
        // The popup shot uses 4 and 13, which are not among the ids stored here.
        persistence.AddUnlockedAchievement(1);
        persistence.AddUnlockedAchievement(2);
        persistence.AddUnlockedAchievement(5);
    };
    auto german = [] { PersistenceManager::Instance()->SetCurrentLanguage(Language::German); };
    // The order matters: stored sessions and the chosen language carry over from one entry to
    // those after it.
    std::vector<Testing::MenuShot> shots = {
        {"scores_games.png", MenuType::HighscoreView, [] {
             Engine::GameObject::Find("SharedManagers")->AddComponent<PersistenceAdaptivityManager>();
         }, {}, {}},
        {"scores_progress.png", MenuType::ShowProfileScoresView, StoreSessions, [] {
             // Scrolled down to the charts, as the selection walking down the list does.
             if (auto* m = dynamic_cast<ShowProfileScoresMenu*>(ShownNow())) {
                 // The profile is shown first, since the card looked up next is part of the list
                 // in that view. The card's name ends in the ability that StoreSessions stored, so
                 // the two must be changed together.
                 m->ShowProfile("Ada");
                 if (auto* card = m->transform()->Find("List/Viewport/Content/Progress_DARTBOARD2D_XY")) {
                     if (auto* s = card->gameObject()->GetComponent<Engine::Selectable>()) s->Select();
                 }
             }
         }},
        {"scores_progress_empty.png", MenuType::ShowProfileScoresView, {}, [] {
             if (auto* m = dynamic_cast<ShowProfileScoresMenu*>(ShownNow())) m->ShowProfile("Bo");
         }, {}},
        {"scores_values.png", MenuType::HighscoreView, {}, [] {
             if (auto* m = dynamic_cast<HighScoreMenu*>(ShownNow())) m->ShowHighScoreValues(std::nullopt, 2, AxisType::XY);
         }, {}},
        {"scores_stats.png", MenuType::ShowProfileScoresView, {}, [] {
             if (auto* m = dynamic_cast<ShowProfileScoresMenu*>(ShownNow())) {
                 // Of the five runs for 2 and XY, three are Ada's: 12, 7 and 3.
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
             // This entry has no setup step of its own. It is drawn in German because the entry
             // before it switched the language and nothing in the list switches it back.
             if (auto* m = dynamic_cast<ShowProfileScoresMenu*>(ShownNow())) {
                 m->ShowProfile("Ada");
                 if (auto* card = m->transform()->Find("List/Viewport/Content/Progress_PINATA_MODE1D_X")) {
                     if (auto* s = card->gameObject()->GetComponent<Engine::Selectable>()) s->Select();
                 }
             }
         }},
    };
    const auto drawn = Testing::RenderMenuShots(shots, prepare, folder, *store);
    // A missing picture has to fail here, because the loop below visits just the paths that were
    // returned.
    ASSERT_EQ(drawn.size(), shots.size());
    for (const std::string& path : drawn) {
        const Testing::Png png = Testing::LoadPng(path);
        // This must hold before pixels are read, as a picture of width 0 has none.
        ASSERT_GT(png.width, 0) << path;
        // Not one flat colour: the panel and its texts are drawn.
        EXPECT_NE(png.At(png.width / 2, png.height / 2), png.At(4, 4)) << path;
    }
    ClearProfileViewOpeners();
}

}  // namespace
}  // namespace Spatium
