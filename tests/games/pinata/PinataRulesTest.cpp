// The pinata's arithmetic: hit test, round score, where the replay hangs the pinata, and where
// values lie in the scene.
#include "games/pinata/PinataRules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Spatium {
namespace {

using namespace PinataRules;

TEST(PinataRules, HitWithinTheToleranceAndAThousandth) {
    struct Case {
        float selected, target, tolerance;
        bool hit;
    };
    const Case cases[] = {
        {0.3f, 0.0f, 0.3f, true},  {0.301f, 0.0f, 0.3f, true},   {0.302f, 0.0f, 0.3f, false},
        {-0.5f, -0.2f, 0.3f, true}, {-0.51f, -0.2f, 0.3f, false}, {0.0005f, 0.0f, 0.0f, true},
        {0.01f, 0.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckHit(c.selected, c.target, c.tolerance), c.hit) << c.selected << " vs " << c.target;
    }
}

TEST(PinataRules, ScorePlainAndAdvanced) {
    struct Case {
        bool hit;
        float selected, target, tolerance;
        bool advanced;
        std::int32_t score;
    };
    const Case cases[] = {
        {true, 0.2f, 0.0f, 0.3f, false, 100},  {false, 0.5f, 0.0f, 0.3f, false, 0},
        {false, 0.5f, 0.0f, 0.3f, true, 0},    {true, 0.301f, 0.0f, 0.3f, true, 50},  // the edge
        {true, 0.3f / 11.0f, 0.0f, 0.3f, true, 100},  // within a tenth of it
        {true, 0.15f, 0.0f, 0.3f, true, 77},   // closeness 0.5: 50 + floor(0.55 x 50)
        {true, 0.0f, 0.0f, 0.0f, true, 100},   // no tolerance: no 0/0
        {true, 0.0005f, 0.0f, 0.0f, true, 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CalcScore(c.hit, c.selected, c.target, c.tolerance, c.advanced), c.score)
            << c.selected << " tolerance " << c.tolerance << (c.advanced ? " advanced" : "");
    }
}

TEST(PinataRules, ReplayShowsAHitAtTheChoiceAndANearMissClearlyAway) {
    struct Case {
        AxisType axis;
        bool hit;
        float selected, target, spawn;
    };
    const Case cases[] = {
        {AxisType::X, true, 0.25f, 0.2f, 0.25f},   // a hit at the choice
        {AxisType::Z, false, 0.2f, 0.0f, -0.15f},  // near miss: 0.35 from the choice
        {AxisType::X, false, -0.1f, 0.0f, 0.25f},
        {AxisType::Z, false, 0.8f, 0.0f, 0.0f},    // a clear miss: the target
        {AxisType::Y, true, 0.4f, 0.5f, -0.5f},    // Y: heights run the other way
        {AxisType::Y, false, 0.9f, 0.0f, 0.0f},
        // Y with t = 0 and the choice 0.2 (shown at -0.2): the pinata at 0.15, 0.35 from the aim.
        {AxisType::Y, false, 0.2f, 0.0f, 0.15f},
        {AxisType::Y, false, -0.1f, 0.1f, -0.25f},
    };
    for (const Case& c : cases) {
        const float spawn = ReplaySpawnValue(c.axis, c.hit, c.selected, c.target);
        EXPECT_NEAR(spawn, c.spawn, 1e-5) << AxisTypeName(c.axis) << " " << c.selected << " vs " << c.target;
        if (!c.hit) {
            // The pinata is never shown within 0.35 of where the bat went.
            const float aim = c.axis == AxisType::Y ? -c.selected : c.selected;
            EXPECT_GE(std::fabs(spawn - aim), 0.35f - 1e-5f) << AxisTypeName(c.axis) << " " << c.selected;
        }
    }
}

TEST(PinataRules, SpawnAndTargetPositionsOnEachAxis) {
    const glm::vec3 scale(6.0f, 4.0f, 8.0f);
    EXPECT_EQ(CalcSpawnPosition(AxisType::Z, 1.0f, scale), glm::vec3(0.4f, 1.9f, 4.0f + 1.15f));
    EXPECT_EQ(CalcSpawnPosition(AxisType::Y, 1.0f, scale), glm::vec3(1.0f, 5.0f, 8.0f));
    // The game passes -target on Y: the target +1 hangs at height 1.
    EXPECT_EQ(CalcSpawnPosition(AxisType::Y, -1.0f, scale), glm::vec3(1.0f, 1.0f, 8.0f));
    EXPECT_EQ(CalcSpawnPosition(AxisType::X, -1.0f, scale), glm::vec3(0.4f, 1.9f, -3.0f));
    EXPECT_EQ(CalcSpawnPosition(AxisType::XY, 1.0f, scale), glm::vec3(0.0f));
    EXPECT_EQ(TargetPosition(AxisType::X, 1.0f, scale), glm::vec3(-3.0f, 0.0f, 0.0f));
    EXPECT_EQ(TargetPosition(AxisType::Y, 1.0f, scale), glm::vec3(0.0f, -2.0f, 0.0f));
    EXPECT_EQ(TargetPosition(AxisType::Z, 1.0f, scale), glm::vec3(0.0f, 0.0f, 4.0f));
}

TEST(PinataRules, XIsMeasuredWithTheScalesXEverywhere) {
    const glm::vec3 scale(6.0f, 4.0f, 8.0f);
    EXPECT_FLOAT_EQ(AxisExtent(AxisType::X, scale), 6.0f);
    // Standing at z = 1.5 on a field 6 wide is the value 0.5, whatever the scale's z.
    EXPECT_FLOAT_EQ(SelectedValue(AxisType::X, {0.0f, 0.0f, 1.5f}, scale), 0.5f);
    EXPECT_FLOAT_EQ(SelectedValue(AxisType::Z, {0.0f, 0.0f, 2.0f}, scale), 0.5f);
    EXPECT_FLOAT_EQ(SelectedValue(AxisType::Y, {0.0f, -0.4f, 0.0f}, scale), -0.4f);
    EXPECT_EQ(AbilityFor(AxisType::X), Tarvex::AbilityType::PINATA_MODE1D_X);
    EXPECT_EQ(AbilityFor(AxisType::Z), Tarvex::AbilityType::PINATA_MODE1D_Z);
    EXPECT_EQ(AbilityFor(AxisType::XY), Tarvex::AbilityType::PINATA_MODE1D_XYZ);
}

}  // namespace
}  // namespace Spatium
