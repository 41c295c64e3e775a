// Results, high scores, achievements, completed levels and tutorial flags of the current profile.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/Errors.h"
#include "FakeRunData.h"
#include "PersistenceFixture.h"

namespace {

using namespace Spatium;

// Runs the manager against real save files: tests change the current profile through it, then look
// at the state in memory or after a second Start(), which reads everything back from disk. Each
// fixture test begins with the profile Anna as the current one and a small achievement list with
// known thresholds. Queries take a run record as a filter, so its mode, axis and level matter
// while its own score does not. The tests at the end need no manager and check how the achievement
// list is read from JSON.
constexpr float kInf = std::numeric_limits<float>::infinity();

class ResultsTest : public Testing::PersistenceFixture {
protected:
    void SetUp() override {
        // Ids are positions in the profile's unlocked flags. Submarine limits are negative because
        // times are negated, which lets one "at least the threshold" comparison serve both kinds
        // of game.
        achievements = {
            {0, AchievementType::CompletedCampaign, 0.0f, Rank::Master},
            {1, AchievementType::Dart, 5.0f, Rank::Novice},
            {2, AchievementType::Dart, 15.0f, Rank::Beginner},
            {3, AchievementType::Submarine, -120.0f, Rank::Novice},
            {4, AchievementType::Submarine, -60.0f, Rank::Master},
        };
        Start();
        // AddProfile also makes the new profile the current one, which the tests rely on. A fatal
        // failure in SetUp makes GoogleTest skip the test body.
        ASSERT_TRUE(manager->AddProfile("Anna"));
    }

    // The time is the score, and lower is better. An empty level name in a query matches runs of
    // all levels.
    static SubmarineGameRunData Sub(float time, AxisType axis = AxisType::XY, const char* level = "") {
        SubmarineGameRunData run;
        run.axisType = axis;
        run.levelName = level;
        run.SetValues(time, 0, 1.0f);
        return run;
    }
    static GM2RunData Dart(int hits) {
        GM2RunData run;
        run.SetValues(hits, 10, 1);
        return run;
    }
};

TEST_F(ResultsTest, SendResultStoresACopyOfFinishedRunsOnly) {
    GM2RunData run = Dart(7);
    manager->SendResult(&run);
    run.hits = 100;  // a later change does not reach the stored result
    GM2RunData canceled = Dart(50);
    canceled.SetIsCanceledGame(true);
    manager->SendResult(&canceled);
    // A null result is ignored without an exception, unlike the record without data further down.
    manager->SendResult(nullptr);

    Start();  // from the files
    const auto results = manager->GetProfileData("Anna");
    ASSERT_TRUE(results.has_value());
    // Three sends, one stored run: the cancelled run and the null left nothing behind.
    ASSERT_EQ(results->size(), 1u);
    EXPECT_EQ((*results)[0]->ScoreOfRun(), 7.0f);
    EXPECT_FALSE(manager->GetProfileData("Nobody").has_value());

    Testing::FakeRunData empty(2, {});
    EXPECT_THROW(manager->SendResult(&empty), std::invalid_argument);

    manager->SetCurrentProfile(nullptr);
    // run now has 100 hits and is not cancelled, so only the missing current profile keeps it out;
    // Anna's count stays at 1.
    manager->SendResult(&run);  // no current profile: nothing
    EXPECT_EQ(manager->GetProfileData("Anna")->size(), 1u);
}

// With nothing to compare, the answer is the worst value in the mode's direction, so a first
// finite score always beats it.
TEST_F(ResultsTest, HighScoresWithoutResultsAreTheInfinities) {
    EXPECT_EQ(manager->GetHighScoreForCurrentProfile(Sub(0)), kInf);   // lower is better
    EXPECT_EQ(manager->GetHighScoreForCurrentProfile(Dart(0)), -kInf);  // higher is better
    EXPECT_EQ(manager->GetHighScore(Sub(0)), kInf);
    EXPECT_EQ(manager->GetHighScore(Dart(0)), -kInf);
}

TEST_F(ResultsTest, HighScoresFilterByModeAxisLevelAndCancellation) {
    for (float t : {50.0f, 40.0f, 45.0f}) {
        auto run = Sub(t);
        manager->SendResult(&run);
    }
    auto otherAxis = Sub(10.0f, AxisType::XZ);
    auto otherLevel = Sub(20.0f, AxisType::XY, "Reef");
    manager->SendResult(&otherAxis);
    manager->SendResult(&otherLevel);
    // A cancelled run inside the file (stored by an earlier version) is not counted.
    manager->CurrentProfile()->gm1Results.push_back(Sub(1.0f));
    manager->CurrentProfile()->gm1Results.back().isCanceledGame = true;

    // The lowest of 50, 40, 45 and 20 on the XY axis. The 10 belongs to XZ and the 1 is cancelled.
    // The query's own time of 0 would win if it were counted.
    EXPECT_EQ(manager->GetHighScoreForCurrentProfile(Sub(0)), 20.0f);  // no level name: all levels
    EXPECT_EQ(manager->GetHighScoreForCurrentProfile(Sub(0, AxisType::XY, "Reef")), 20.0f);
    // A named level narrows the search to that level. No run was made in Cave, so the answer is
    // the same as for an empty profile.
    EXPECT_EQ(manager->GetHighScoreForCurrentProfile(Sub(0, AxisType::XY, "Cave")), kInf);
    EXPECT_EQ(manager->GetHighScoreForCurrentProfile(Sub(0, AxisType::XZ)), 10.0f);
    EXPECT_EQ(manager->GetHighScoreForCurrentProfile(Sub(0, AxisType::ZY)), kInf);

    // The best value is in the middle, so taking simply the first or the last run would give a
    // wrong answer.
    for (int hits : {3, 9, 6}) {
        auto run = Dart(hits);
        manager->SendResult(&run);
    }
    // Ben becomes current here, so the 12 hits go to him while Anna keeps her 9.
    ASSERT_TRUE(manager->AddProfile("Ben"));
    auto better = Dart(12);
    manager->SendResult(&better);
    EXPECT_EQ(manager->GetHighScoreForProfile(Dart(0), *manager->Profiles().Find("Anna")), 9.0f);
    EXPECT_EQ(manager->GetHighScoreForCurrentProfile(Dart(0)), 12.0f);
    // Taken over both profiles: the larger of 9 and 12.
    EXPECT_EQ(manager->GetHighScore(Dart(0)), 12.0f);
    // Ben has no submarine results: his infinity does not win the lowest time.
    EXPECT_EQ(manager->GetHighScore(Sub(0, AxisType::XZ)), 10.0f);
}

TEST_F(ResultsTest, AchievementsUnlockOnceAtTheirThreshold) {
    std::vector<int> announced;
    auto sub = manager->OnAchievementUnlocked.Subscribe([&](std::int32_t id) { announced.push_back(id); });
    manager->CheckAchievementsForGame(AchievementType::Dart, 4.0f);
    EXPECT_TRUE(announced.empty());
    // 15 passes the limit of 5 and exactly meets the limit of 15, so a threshold counts as reached
    // when equal. Both ids are announced in one check.
    manager->CheckAchievementsForGame(AchievementType::Dart, 15.0f);
    // 30 passes both limits again, but flags already set are not announced a second time.
    manager->CheckAchievementsForGame(AchievementType::Dart, 30.0f);
    EXPECT_EQ(announced, (std::vector<int>{1, 2}));
    // A time game passes its time negated: 90 s beats the 120 s limit, not the 60 s one.
    manager->CheckAchievementsForGame(AchievementType::Submarine, -90.0f);
    EXPECT_EQ(announced, (std::vector<int>{1, 2, 3}));
    // Its limit is 0, which the dart scores exceed. It stays locked because a check only looks at
    // achievements of the type it was given.
    EXPECT_FALSE(manager->IsAchievementUnlocked(0));

    Start();  // saved by the check
    EXPECT_TRUE(manager->IsAchievementUnlocked(2));
    EXPECT_TRUE(manager->IsAchievementUnlocked(3, manager->Profiles().Find("Anna")));
    EXPECT_FALSE(manager->IsAchievementUnlocked(4));
}

TEST_F(ResultsTest, AchievementNumbersOutsideTheFlagsAreErrors) {
    // The two values just outside the valid indexes 0 to 49.
    for (int n : {50, -1}) {
        SCOPED_TRACE(n);
        try {
            manager->AddUnlockedAchievement(n);
            FAIL() << "no error";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(),
                         "Level number not between 0 and 50. Please increase the array length of Profile -> "
                         "UnlockedAchievements!");
        }
        // Reading a flag enforces the same range as setting it.
        EXPECT_THROW(manager->IsAchievementUnlocked(n), std::out_of_range);
    }
    manager->AddUnlockedAchievement(49);
    EXPECT_TRUE(manager->IsAchievementUnlocked(49));
}

TEST_F(ResultsTest, CompletedLevelsAndTheirStatus) {
    int updates = 0;
    auto sub = manager->OnCompletedLevelsUpdated.Subscribe([&] { ++updates; });
    const std::vector<std::int32_t> none;
    const std::vector<std::int32_t> needs10and20{10, 20};

    EXPECT_EQ(manager->CheckLevelStatus(10, none), LevelStatus::unlocked);
    EXPECT_EQ(manager->CheckLevelStatus(30, needs10and20), LevelStatus::locked);
    manager->AddCompletedLevel(10);
    // Adding a level twice is harmless: no second entry and no second event, hence updates stays
    // at 1.
    manager->AddCompletedLevel(10);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(manager->CurrentProfile()->CompletedLevels(), std::vector<std::int32_t>{10});
    EXPECT_EQ(manager->CheckLevelStatus(10, none), LevelStatus::completed);
    // All required levels must be completed; 10 alone does not open level 30.
    EXPECT_EQ(manager->CheckLevelStatus(30, needs10and20), LevelStatus::locked);
    // AddCompletedLevel does not check requirements. The contradiction, 30 completed while 20 is
    // missing, only shows when the status is asked for.
    manager->AddCompletedLevel(30);
    EXPECT_THROW(
        {
            try {
                manager->CheckLevelStatus(30, needs10and20);
            } catch (const InvalidOperationError& e) {
                EXPECT_STREQ(e.what(), "The level is completed even though it shouldnt even be unlocked");
                throw;
            }
        },
        InvalidOperationError);
    manager->AddCompletedLevel(20);
    // Once 20 is there too, the same query stops throwing, so the error is judged from the current
    // state and is not remembered.
    EXPECT_EQ(manager->CheckLevelStatus(30, needs10and20), LevelStatus::completed);
    EXPECT_THROW(manager->AddCompletedLevel(-1), std::invalid_argument);

    Start();
    // Levels keep the order in which they were added, also through the file, and the refused -1
    // left no entry.
    EXPECT_EQ(manager->CurrentProfile()->CompletedLevels(), (std::vector<std::int32_t>{10, 30, 20}));
}

TEST_F(ResultsTest, TutorialFlagsPerGameMode) {
    // Mode 7 has no tutorial flag and is passed over without an exception.
    for (int mode : {1, 2, 5, 42, 100, 7}) manager->SetPlayedForGame(mode);
    Start();
    const Profile& p = *manager->CurrentProfile();
    EXPECT_TRUE(p.hasSeenSubmarineTutorial && p.hasSeenDartTutorial && p.hasSeenPinataTutorial &&
                p.hasSeenShellTutorial && p.hasSeenUfoTutorial);
}

TEST(AchievementListTest, ShippedListIsValidAndHasTheCampaignAtZero) {
    // 49 is the highest id accepted, matching the last of the 50 flags in a profile.
    const auto list = LoadAchievements(std::string(SPATIUM_SOURCE_DIR) + "/assets/achievements.json", 49);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front().Id(), 0);
    EXPECT_EQ(list.front().Type(), AchievementType::CompletedCampaign);
    EXPECT_EQ(list.front().HighScore(), 0.0f);
    for (AchievementType type : {AchievementType::Dart, AchievementType::Pinata, AchievementType::Shell,
                                 AchievementType::Submarine, AchievementType::Ufo}) {
        EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const Achievement& a) { return a.Type() == type; }))
            << AchievementTypeName(type);
    }
}

TEST(AchievementListTest, BadEntriesAreRefused) {
    // In order: an object instead of an array, an id above the limit, an unknown type name, a
    // score given as text, and the same id used twice.
    for (const char* bad : {R"({})", R"([{"id":50,"type":"Dart","highScore":1,"rank":"Novice"}])",
                            R"([{"id":1,"type":"Darts","highScore":1,"rank":"Novice"}])",
                            R"([{"id":1,"type":0,"highScore":"1","rank":0}])",
                            R"([{"id":1,"type":0,"highScore":1,"rank":0},{"id":1,"type":1,"highScore":1,"rank":0}])"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ParseAchievements(bad, 49), std::invalid_argument);
    }
    // Type and rank may each be given as a number or as a name; here type 3 reads as Submarine.
    const auto list = ParseAchievements(R"([{"id":3,"type":3,"highScore":-90.5,"rank":"Advanced"}])", 49);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Type(), AchievementType::Submarine);
    EXPECT_EQ(list[0].HighScore(), -90.5f);
    EXPECT_EQ(list[0].Rank(), Rank::Advanced);
}

}  // namespace
