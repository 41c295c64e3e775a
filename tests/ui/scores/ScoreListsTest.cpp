// What the score views list, on real profiles: best scores per game mode and axis set for all
// five games, the drill-down groups, and one profile's runs in order.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "../../settings/MenuScreensFixture.h"
#include "ScoreRuns.h"
#include "ui/scores/ScoreLists.h"

namespace Spatium {
namespace {

using Testing::AddRun;

class ScoreListsTest : public Testing::MenuScreensFixture {
protected:
    void SetUp() override {
        MenuScreensFixture::SetUp();
        StartManagers();
        persistence->SetCurrentLanguage(Language::English);
        Frame();
        for (const char* name : {"Ada", "Bo", "Cleo"}) ASSERT_TRUE(persistence->AddProfile(name));
    }
    Profile& P(const std::string& name) { return *persistence->Profiles().Find(name); }
    static std::vector<std::string> Names(const std::vector<ProfileScore>& rows) {
        std::vector<std::string> names;
        for (const ProfileScore& row : rows) names.push_back(row.profileName + "=" + std::to_string(static_cast<int>(row.score)));
        return names;
    }
};

TEST_F(ScoreListsTest, BestScoresOfAllFiveGamesFollowEachGamesOrder) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        std::int32_t mode;
        AxisType axis;
        float ada[2], bo[2], cleo[2];
        std::vector<std::string> expected;
    };
    // Each profile has two runs; the best counts. Cleo's second run is cancelled (a better score
    // that must not count) and Bo ties with Ada in the dart case.
    const Case cases[] = {
        // Submarine: the lowest time wins; a time of infinity (not finished) is left out.
        {1, AxisType::XYZ, {80, 60}, {kInf, 45}, {70, 10}, {"Bo=45", "Ada=60", "Cleo=70"}},
        {2, AxisType::XY, {5, 9}, {9, 2}, {3, 30}, {"Ada=9", "Bo=9", "Cleo=3"}},
        {5, AxisType::X, {300, 100}, {900, 50}, {200, 5000}, {"Bo=900", "Ada=300", "Cleo=200"}},
        {42, AxisType::XY, {12, 15}, {kInf, kInf}, {40, 99}, {"Cleo=40", "Ada=15"}},
        {100, AxisType::XZ, {1, 2}, {7, 3}, {4, 50}, {"Bo=7", "Cleo=4", "Ada=2"}},
    };
    for (const Case& c : cases) {
        for (float s : c.ada) AddRun(P("Ada"), c.mode, s, c.axis);
        for (float s : c.bo) AddRun(P("Bo"), c.mode, s, c.axis);
        AddRun(P("Cleo"), c.mode, c.cleo[0], c.axis);
        AddRun(P("Cleo"), c.mode, c.cleo[1], c.axis, /*canceled=*/true);
    }
    for (const Case& c : cases) {
        EXPECT_EQ(Names(BestScores(*persistence, c.mode, c.axis)), c.expected) << "game mode " << c.mode;
        // Another axis set of the same game has its own list, empty here.
        EXPECT_TRUE(BestScores(*persistence, c.mode, AxisType::Y).empty()) << "game mode " << c.mode;
    }
}

TEST_F(ScoreListsTest, GroupsFollowFirstAppearanceAndTextOrderWithoutCancelledRuns) {
    AddRun(P("Bo"), 5, 10, AxisType::Y);
    AddRun(P("Ada"), 2, 3, AxisType::XY);
    AddRun(P("Ada"), 5, 20, AxisType::X);
    AddRun(P("Ada"), 42, 20, AxisType::XY, /*canceled=*/true);  // only a cancelled shell run
    AddRun(P("Cleo"), 1, 50, AxisType::XY, false, "Level 2");
    AddRun(P("Cleo"), 1, 40, AxisType::XY, false, "Level 1");
    const RunList all = AllProfileRuns(*persistence);
    std::vector<std::string> games;
    for (const RunGroup& g : GroupByGameMode(all)) games.push_back(g.label);
    EXPECT_EQ(games, (std::vector<std::string>{"Darts", "Pinata", "Submarine"}));

    const auto axes = GroupByAxisType(all, 5);
    ASSERT_EQ(axes.size(), 2u);
    EXPECT_EQ(axes[0].label < axes[1].label, true);
    const auto levels = GroupByLevel(all, 1);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].label, "Level 1");
    EXPECT_TRUE(HasSeveralLevels(GroupByGameMode(all)[2]));
    EXPECT_EQ(SingleLevelOf(GroupByGameMode(all)[0]), std::nullopt) << "a game without level names has none";
    EXPECT_EQ(GroupByAxisType(all, 1, std::string("Level 2")).front().runs.size(), 1u);
    EXPECT_EQ(Names(BestScores(*persistence, 1, AxisType::XY, std::string("Level 2"))), (std::vector<std::string>{"Cleo=50"}));

    // One profile's runs, best first, with unfinished ones last.
    AddRun(P("Ada"), 1, std::numeric_limits<float>::infinity(), AxisType::XY);
    AddRun(P("Ada"), 1, 90, AxisType::XY);
    AddRun(P("Ada"), 1, 30, AxisType::XY);
    const RunList mine = SortedRuns(ProfileRuns(*persistence, "Ada"), 1, AxisType::XY);
    ASSERT_EQ(mine.size(), 3u);
    EXPECT_EQ(mine[0]->ScoreOfRun(), 30.0f);
    EXPECT_EQ(mine[1]->ScoreOfRun(), 90.0f);
    EXPECT_TRUE(ProfileRuns(*persistence, "Nobody").empty());
}

}  // namespace
}  // namespace Spatium
