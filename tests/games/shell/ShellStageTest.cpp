// The shell pool of each axis set and its items.
#include "games/shell/ShellStageGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "common/Errors.h"
#include "games/shell/ShellGameStage.h"

namespace Spatium {
namespace {

using Tarvex::AbilityType;

// Shares ownership with the stage passed in. The result is empty when the stage is of another
// type, so callers check it or rely on the pool holding shell stages only.
std::shared_ptr<ShellGameStage> AsShell(const Tarvex::StagePtr& stage) {
    return std::dynamic_pointer_cast<ShellGameStage>(stage);
}

TEST(ShellStageGenerator, PoolSizesAndDifficultyRangesByAxisSet) {
    struct Case {
        AxisType axis;
        std::size_t stages;
        std::size_t distinctGrids;
        float minDifficulty;
        float maxDifficulty;
    };
    // The grid counts add up from lines and planes: X has 6 lines and Y has 4, so XY has 6 + 4 + 6
    // * 4 = 34. XYZ has 16 lines and 24 + 24 + 36 = 84 planes, 100 together. In the X row, 252
    // stages over 6 grids make 42 for each grid on average.
    const Case cases[] = {
        {AxisType::X, 252, 6, 5.15f, 17.47f},     {AxisType::Y, 168, 4, 5.15f, 17.47f},
        {AxisType::Z, 252, 6, 5.65f, 21.47f},     {AxisType::XY, 924, 34, 5.15f, 25.47f},
        {AxisType::XZ, 1260, 48, 5.15f, 29.47f},  {AxisType::ZY, 924, 34, 5.15f, 29.47f},
        {AxisType::XYZ, 2436, 100, 5.15f, 29.47f},
    };
    for (const Case& c : cases) {
        Tarvex::StageList stages;
        // One call gives both lists: the items are returned and the stages are written through the
        // pointer, one item for each stage.
        const Tarvex::ItemList items = ShellItemPool(c.axis, &stages);
        ASSERT_EQ(stages.size(), c.stages) << AxisTypeName(c.axis);
        ASSERT_EQ(items.size(), c.stages);
        // Only the number of different keys matters. The counts show that a grid occurs many
        // times, with other delays and start times.
        std::map<std::tuple<int, int, int>, int> grids;
        for (const auto& stage : stages) {
            const auto shell = AsShell(stage);
            ASSERT_TRUE(shell);
            EXPECT_GE(shell->X(), 1);
            EXPECT_TRUE(shell->X() == 1 || shell->Y() == 1 || shell->Z() == 1) << "a line or a plane";
            EXPECT_FALSE(shell->X() == 1 && shell->Y() == 1 && shell->Z() == 1) << "never a single shell";
            // For example 2 x 1 x 1 gives 2 + 1 + 1 = 4 swaps. An axis that is not in use still
            // adds its 1.
            EXPECT_EQ(shell->SwapAmount(), shell->X() + shell->Y() + shell->Z());
            ++grids[{shell->X(), shell->Y(), shell->Z()}];
        }
        EXPECT_EQ(grids.size(), c.distinctGrids) << AxisTypeName(c.axis);
        // Both iterators may be dereferenced below because the size of the list was asserted
        // before and no row expects an empty pool.
        const auto [lo, hi] = std::minmax_element(items.begin(), items.end(), [](const auto& a, const auto& b) {
            return a->Difficulty() < b->Difficulty();
        });
        EXPECT_NEAR((*lo)->Difficulty(), c.minDifficulty, 1e-4f) << AxisTypeName(c.axis);
        EXPECT_NEAR((*hi)->Difficulty(), c.maxDifficulty, 1e-4f) << AxisTypeName(c.axis);
    }
}

TEST(ShellStageGenerator, TheLinePoolStartsWithTwoShellsAndHoldsEveryStageTwice) {
    ShellStageGenerator generator(AxisType::X);
    const Tarvex::StageList stages = generator.GenerateStages();
    const auto first = AsShell(stages.front());
    EXPECT_EQ(first->X(), 2);
    EXPECT_EQ(first->Y(), 1);
    EXPECT_EQ(first->Z(), 1);
    EXPECT_EQ(first->SwapAmount(), 4);
    EXPECT_FLOAT_EQ(first->SwapDelay(), 0.35f);
    EXPECT_FLOAT_EQ(first->ShuffleStartTime(), 0.0f);
    // The id is put together from the parameters alone, so equal stages get equal ids. Whole
    // numbers appear without decimals, as the start time 0.0 does here.
    EXPECT_EQ(first->TaskId(), "shellstage_x_2_y_1_z_1_sa_4_sd_0.35_sst_0");
    const auto& item = first->GenItems(AbilityType::SHELL_MODE2D_X, {}, {}, {}).front();
    EXPECT_EQ(item->TaskId(), "shellstage_x_2_y_1_z_1_sa_4_sd_0.35_sst_0_item_0");
    EXPECT_NEAR(item->Difficulty(), 5.15f, 1e-5f);
    // The chance of a blind guess is one over the number of shells: 1 / 2 here, 1 / 81 for nine by
    // nine.
    EXPECT_FLOAT_EQ(item->GuessingProbability(), 0.5f);
    EXPECT_FLOAT_EQ(item->DiscriminatingPower(), 12.0f);
    EXPECT_EQ(item->Outcome(), Tarvex::AnswerState::Unanswered);
    EXPECT_EQ(item->StageGuid(), first->Guid());
    // The item leads back to the very stage object in the list, not to a copy of it.
    EXPECT_EQ(item->Stage(), stages.front());

    // The two line patterns give the same 126 stages, as two distinct stage objects each.
    std::map<std::string, int> ids;
    for (const auto& stage : stages) ++ids[AsShell(stage)->TaskId()];
    EXPECT_EQ(ids.size(), 126u);
    for (const auto& [id, count] : ids) EXPECT_EQ(count, 2) << id;
    // Index 126 begins the second half of the 252 stages. The objects have guids of their own, so
    // an item can be traced to one of two stages with the same parameters.
    EXPECT_NE(AsShell(stages[0])->Guid(), AsShell(stages[126])->Guid());
}

TEST(ShellGameStage, ItemsOfTheHardestPlaneAndOfRepeatedOrWrongRequests) {
    // The arguments are X, Y and Z, the swaps, the delay and the start time; 19 is again the sum 9
    // + 1 + 9.
    ShellGameStage stage(9, 1, 9, 19, 0.03f, 5.0f);
    EXPECT_EQ(stage.TaskId(), "shellstage_x_9_y_1_z_9_sa_19_sd_0.03_sst_5");
    // Another game's ability leaves the stage as it was.
    EXPECT_THROW(stage.GenItems(AbilityType::DARTBOARD2D_XY, {}, {}, {}), NotImplementedError);
    // The refusal comes before any item is stored, so the request below starts from an empty
    // stage.
    EXPECT_TRUE(stage.Items().empty());
    const auto& items = stage.GenItems(AbilityType::SHELL_MODE2D_XZ, {}, {}, {});
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items.front()->Difficulty(), 29.47f, 1e-4f);
    EXPECT_FLOAT_EQ(items.front()->GuessingProbability(), 1.0f / 81.0f);
    // Later requests, for the same or another shell ability, return the same single item.
    const auto item = items.front();
    EXPECT_EQ(stage.GenItems(AbilityType::SHELL_MODE2D_XZ, {}, {}, {}).size(), 1u);
    // The ability matters only for the first request. After that even XYZ gets the item made for
    // XZ, the same pointer and not an equal one.
    EXPECT_EQ(stage.GenItems(AbilityType::SHELL_MODE2D_XYZ, {}, {}, {}).front(), item);
    EXPECT_THROW(stage.UpdateItemParameter(AbilityType::SHELL_MODE2D_XZ), NotImplementedError);
    // The index can be set once. The 7 stays and the later 3 is ignored without an error.
    stage.PoolIdx(7);
    stage.PoolIdx(3);
    EXPECT_EQ(stage.PoolIdx(), 7);
}

}  // namespace
}  // namespace Spatium
