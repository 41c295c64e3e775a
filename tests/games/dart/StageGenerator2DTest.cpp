/*
 * Checks the pool of dart stages, which combines ring count, piece count, 36 angles and current
 * ring. The first two tests ask the generator directly for pool size, nesting order and distinct
 * identifiers. The last goes through DartItemPool, which fills the stage list it is handed and
 * returns items that match it by index.
 */
#include "games/dart/StageGenerator2D.h"

#include <set>

#include <gtest/gtest.h>

#include "games/dart/DartPool.h"
#include "games/dart/Dartboard2D.h"

namespace Spatium {
namespace {

TEST(StageGenerator2D, PoolSizes) {
    // Pieces run up to 8 and rings up to 4, and r rings give r stages per angle. For {2, 1} that
    // is 7 x (1+2+3+4) x 36 = 2520. A minimum above its top empties the pool, and ring counts
    // below 1 add nothing.
    struct Case {
        int minPieces, minRings;
        std::size_t stages;
    } cases[] = {{2, 1, 2520}, {3, 1, 2160}, {4, 1, 1800}, {8, 4, 144}, {9, 1, 0}, {2, 5, 0}, {2, -3, 2520}, {0, 1, 2880}};
    for (const auto& c : cases) {
        EXPECT_EQ(StageGenerator2D(c.minPieces, c.minRings).GenerateStages().size(), c.stages)
            << c.minPieces << " pieces, " << c.minRings << " rings";
    }
}

TEST(StageGenerator2D, StagesComeInNestingOrderWithTheirOwnIdentifiers) {
    const auto stages = StageGenerator2D(7, 3).GenerateStages();
    ASSERT_EQ(stages.size(), 36u * 2 * (3 + 4));
    auto at = [&](std::size_t i) { return std::static_pointer_cast<Dartboard2D>(stages[i]); };
    // rings outermost, then pieces, degree, current ring.
    EXPECT_EQ(at(0)->Rings(), 3);
    EXPECT_EQ(at(0)->Pieces(), 7);
    EXPECT_FLOAT_EQ(at(0)->Degree(), 0);
    EXPECT_EQ(at(0)->CurrentRing(), 1);
    EXPECT_EQ(at(2)->CurrentRing(), 3);
    EXPECT_FLOAT_EQ(at(3)->Degree(), 10);
    EXPECT_EQ(at(36 * 3)->Pieces(), 8);
    EXPECT_EQ(at(36 * 3 * 2)->Rings(), 4);
    EXPECT_FLOAT_EQ(at(stages.size() - 1)->Degree(), 350);

    std::set<std::string> guids, itemIds;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        guids.insert(at(i)->Guid());
        itemIds.insert(at(i)->CreateTaskId());
    }
    EXPECT_EQ(guids.size(), stages.size());
    EXPECT_EQ(itemIds.size(), stages.size()) << "two pool items share a task identifier";
}

TEST(DartPool, ItemPoolHasOneItemPerStageAndAllIdentifiersDiffer) {
    Tarvex::StageList stages;
    const auto items = DartItemPool(2, 1, &stages);
    ASSERT_EQ(items.size(), 2520u);
    ASSERT_EQ(stages.size(), 2520u);
    std::set<std::string> ids;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Index i must mean the same stage in both lists.
        EXPECT_EQ(items[i]->Stage(), stages[i]);
        ids.insert(items[i]->TaskId());
    }
    EXPECT_EQ(ids.size(), items.size());
    EXPECT_EQ(MakeDartStageGenerator(4, 1)->GenerateStages().size(), 1800u);
}

}  // namespace
}  // namespace Spatium
