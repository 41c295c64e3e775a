// Grid positions, the table choice, the axes label, fixed rounds, points and the shuffle's picks.
#include "games/shell/ShellRules.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "engine/core/Random.h"
#include "games/shell/ShellGameStage.h"
#include "games/shell/ShellKeyPicker.h"
#include "games/shell/ShufflePicker.h"

namespace Spatium {
namespace {

// Along an axis with several shells the positions run from min to max in equal steps, and a single
// shell sits in the middle. The result is then multiplied by the scale: three shells on Z at scale
// 4 stand at -1, 0 and 1.
TEST(ShellGridPositions, ALineAlongZAndAPlaneNumberedXInnermost) {
    const glm::vec3 min(-0.25f), max(0.25f);
    const auto line = ShellGridPositions({1, 1, 3}, min, max, 4.0f);
    ASSERT_EQ(line.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(line[i].x, 0.0f);
        EXPECT_FLOAT_EQ(line[i].y, 0.0f);
        EXPECT_FLOAT_EQ(line[i].z, 4.0f * (-0.25f + 0.25f * static_cast<float>(i)));
    }
    const auto plane = ShellGridPositions({3, 2, 1}, min, max, 1.0f);
    ASSERT_EQ(plane.size(), 6u);
    EXPECT_EQ(plane[0], glm::vec3(-0.25f, -0.25f, 0.0f));
    EXPECT_EQ(plane[1], glm::vec3(0.0f, -0.25f, 0.0f));
    // The index is y * 3 + x here, so 3 is the first shell of the second row and 5 is its last.
    EXPECT_EQ(plane[3], glm::vec3(-0.25f, 0.25f, 0.0f));
    EXPECT_EQ(plane[5], glm::vec3(0.25f, 0.25f, 0.0f));
    // A count of zero on one axis gives no positions at all, rather than a division by an empty
    // span.
    EXPECT_TRUE(ShellGridPositions({0, 1, 1}, min, max, 1.0f).empty());
}

// For one or two axes the axis set picks the plane and the counts only decide between the normal
// and the large table. For XYZ the counts pick the plane too: the axis with a single shell drops
// out, so {1, 2, 2} stands on YZ. A lone line along X or Z lies on XZ, a lone column on XY, and a
// single shell gets no table.
TEST(ChooseShellTable, ByAxisSetAndForThreeDByTheCounts) {
    using K = ShellTableKind;
    struct Case {
        AxisType axis;
        glm::ivec3 counts;
        std::optional<K> table;
    };
    const Case cases[] = {
        {AxisType::X, {4, 1, 1}, K::XZ},        {AxisType::X, {7, 1, 1}, K::LargeXZ},
        {AxisType::XZ, {3, 1, 9}, K::LargeXZ},  {AxisType::Y, {1, 5, 1}, K::XY},
        {AxisType::XY, {2, 9, 1}, K::LargeXY},  {AxisType::Z, {1, 1, 5}, K::YZ},
        {AxisType::ZY, {1, 3, 7}, K::LargeYZ},  {AxisType::XYZ, {3, 2, 1}, K::XY},
        {AxisType::XYZ, {3, 1, 2}, K::XZ},      {AxisType::XYZ, {9, 1, 1}, K::LargeXZ},
        {AxisType::XYZ, {1, 2, 2}, K::YZ},      {AxisType::XYZ, {1, 9, 1}, K::LargeXY},
        {AxisType::XYZ, {1, 1, 2}, K::XZ},      {AxisType::XYZ, {1, 1, 1}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseShellTable(c.axis, c.counts), c.table)
            << AxisTypeName(c.axis) << " " << c.counts.x << c.counts.y << c.counts.z;
    }
}

TEST(AxesLabelKey, NamesTheAxesWithMoreThanOneShell) {
    EXPECT_EQ(AxesLabelKey({3, 1, 1}), "X");
    // Y and Z together read ZY, not YZ. The label is used as a key, so the order of the letters
    // matters.
    EXPECT_EQ(AxesLabelKey({1, 3, 3}), "ZY");
    EXPECT_EQ(AxesLabelKey({2, 5, 1}), "XY");
    EXPECT_EQ(AxesLabelKey({4, 1, 2}), "XZ");
    EXPECT_EQ(AxesLabelKey({1, 1, 1}), "");
}

TEST(FixedRoundSettings, SmallGridsOnTheAxesInPlayAndNoneIn3D) {
    Engine::Random random(5);
    std::set<int> ys;
    // The seed is fixed and 200 draws are enough for each allowed count on Y to turn up, which the
    // set comparison after the loop needs.
    for (int i = 0; i < 200; ++i) {
        const FixedRound x = FixedRoundSettings(AxisType::X, random);
        EXPECT_TRUE(x.counts.x >= 2 && x.counts.x <= 4 && x.counts.y == 1 && x.counts.z == 1);
        // Three more swaps than shells: a line of 2 gets 5 swaps, a line of 4 gets 7.
        EXPECT_EQ(x.swapAmount, x.counts.x + 3);
        EXPECT_FLOAT_EQ(x.swapDelay, 0.6f);
        EXPECT_FLOAT_EQ(x.shuffleStartTime, -99999.0f);
        const FixedRound zy = FixedRoundSettings(AxisType::ZY, random);
        EXPECT_EQ(zy.counts.x, 1);
        EXPECT_TRUE(zy.counts.z >= 2 && zy.counts.z <= 4);
        ys.insert(zy.counts.y);
    }
    // Y never gets four shells and may get five, unlike X and Z, which range from 2 to 4.
    EXPECT_EQ(ys, (std::set<int>{2, 3, 5}));
    // Written out instead of using EXPECT_THROW because the message is checked as well as the
    // type.
    try {
        FixedRoundSettings(AxisType::XYZ, random);
        FAIL() << "3D without the session";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Invalid Axes Type: XYZ!");
    }
}

TEST(HitPoints, TenTimesTheItemsDifficultyElseTheShells) {
    auto stage = std::make_shared<ShellGameStage>(3, 1, 1, 5, 0.2f, 0.0f);
    // Without a stage the points are the product of the counts, 3 * 1 * 1 = 3. A stage that has
    // not generated an item falls back to the same rule.
    EXPECT_EQ(HitPoints(nullptr, {3, 1, 1}), 3);
    EXPECT_EQ(HitPoints(stage.get(), {3, 1, 1}), 3) << "a stage without items";
    stage->GenItems(Tarvex::AbilityType::SHELL_MODE2D_X, {}, {}, {});
    stage->Items().front()->Difficulty(4.27f);  // as the session rescaled it
    // 10 * 4.27 = 42.7 is rounded down to 42. The value is read from the item, so a rescaled
    // difficulty counts and the one the stage began with does not.
    EXPECT_EQ(HitPoints(stage.get(), {3, 1, 1}), 42);
}

// A grid of shells 0..n-1 by cell, some of them moving.
struct Grid {
    glm::ivec3 counts;
    std::set<int> moving;
    int looks = 0;
    // Both callbacks capture this, so the Grid must outlive the view. In return, a later change to
    // moving is seen through a view made earlier.
    ShuffleView View() {
        ShuffleView view;
        view.counts = counts;
        view.shellAt = [this](glm::ivec3 c) {
            ++looks;
            // X runs innermost, then Y, then Z: in a 2 x 1 x 2 grid the cell (1, 0, 1) is (1 * 1 +
            // 0) * 2 + 1 = 3.
            return (c.z * counts.y + c.y) * counts.x + c.x;
        };
        view.isSwapping = [this](int id) { return moving.count(id) > 0; };
        return view;
    }
};

TEST(ShufflePicker, TheNutShellOpensTheShuffleAndLaterJoinsOneInK) {
    Engine::Random random(11);
    ShufflePicker picker(random);
    Grid grid{{5, 1, 1}, {}};
    const ShuffleView view = grid.View();
    // The index counts from zero, so 0 and 1 are the first two swaps. Both must start with the
    // nut's shell on each try, not just often.
    for (int k : {0, 1}) {
        for (int i = 0; i < 50; ++i) EXPECT_EQ(picker.Pick(view, 3, k).first, 3) << "swap " << k + 1;
    }
    int withNut = 0;
    // With 4000 tries the share scatters by about 0.008 around 0.4, so the margin of 0.03 leaves
    // room for chance but not for different odds.
    constexpr int kTries = 4000;
    for (int i = 0; i < kTries; ++i) withNut += picker.Pick(view, 3, 4).first == 3 ? 1 : 0;
    // 1/4 by the draw plus 3/4 × 1/5 by the random shell: 0.4.
    EXPECT_NEAR(static_cast<double>(withNut) / kTries, 0.4, 0.03);

    // A moving nut shell is not taken, even for the first swap.
    grid.moving = {3};
    for (int i = 0; i < 50; ++i) EXPECT_NE(picker.Pick(view, 3, 0).first, 3);
}

TEST(ShufflePicker, TenMovingShellsInARowGiveNoShellAndFakesComeByTheOdds) {
    Engine::Random random(2);
    ShufflePicker picker(random);
    Grid grid{{2, 1, 2}, {0, 1, 2, 3}};
    const ShuffleView view = grid.View();
    // All four shells are moving, the nut's included, so neither half of the pair can be filled.
    // Each half gives up after its own kFreeShellTries looks, which is why the count of looks is
    // twice that number.
    const SwapPair pair = picker.Pick(view, 0, 0);
    EXPECT_EQ(pair.first, -1);
    EXPECT_EQ(pair.second, -1);
    EXPECT_FALSE(pair.Usable());
    EXPECT_EQ(grid.looks, 2 * ShufflePicker::kFreeShellTries);
    // A shell paired with itself is not a swap, even though both ids are valid.
    EXPECT_FALSE((SwapPair{2, 2}.Usable()));

    int fakes = 0;
    // The argument is the n in one in n: 5 gives a fifth of the swaps, 1 makes each one a fake,
    // and 0 turns fakes off.
    for (int i = 0; i < 5000; ++i) fakes += picker.IsFakeSwap(5) ? 1 : 0;
    EXPECT_NEAR(fakes / 5000.0, 0.2, 0.02);
    EXPECT_TRUE(picker.IsFakeSwap(1));
    EXPECT_FALSE(picker.IsFakeSwap(0));
}

TEST(NextShellOnScreen, TheNearestShellThatLiesThatWay) {
    // A 3 × 2 grid on the screen (y up) and one shell off to the upper right.
    const std::vector<glm::vec2> shells{{100, 100}, {200, 100}, {300, 100}, {100, 200}, {200, 200}, {300, 200}, {420, 330}};
    EXPECT_EQ(NextShellOnScreen(shells, 0, {1, 0}), 1);
    EXPECT_EQ(NextShellOnScreen(shells, 1, {0, 1}), 4);
    EXPECT_EQ(NextShellOnScreen(shells, 4, {-1, 0}), 3);
    // From (300, 200) to (420, 330) is 120 across and 130 up, about 43 degrees off vertical, so it
    // just counts as up. Seen from shell 2 at (300, 100) the same shell is 120 across and 230 up,
    // about 62 degrees off to the right, and is rejected.
    EXPECT_EQ(NextShellOnScreen(shells, 5, {0, 1}), 6) << "within 45 degrees";
    EXPECT_EQ(NextShellOnScreen(shells, 2, {1, 0}), -1) << "nothing further right on its row";
    EXPECT_EQ(NextShellOnScreen(shells, 0, {0, -1}), -1);
    // Index 9 lies past the seven shells and gives -1, the same answer as having no neighbour.
    EXPECT_EQ(NextShellOnScreen(shells, 9, {1, 0}), -1);
}

}  // namespace
}  // namespace Spatium
