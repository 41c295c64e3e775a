/*
 * Checks how a position in a box centred on the origin turns into one value from 0 to 1 per axis.
 * Two table-driven tests call the same static function: the first compares the result for accepted
 * inputs, the second expects an exception whose type tells a bad reference from a position outside
 * the box. The rows share no state, so their order does not matter.
 */
#include "audio/PositionCalc.h"

#include <limits>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace Spatium {
namespace {

struct MappingCase {
    AxisType axis;
    glm::vec3 position;
    glm::vec3 reference;
    glm::vec3 expected;
};

TEST(PositionCalcTest, MapsTheAxesOfTheSetAndZeroesTheOthers) {
    const glm::vec3 ref{10, 10, 10};
    const glm::vec3 p{2.5f, -2.5f, 5.0f};  // 0.75, 0.25, 1 on the used axes
    // A used axis gives position / reference + 0.5: against 10, -2.5 becomes -0.25 + 0.5 = 0.25.
    const std::vector<MappingCase> cases = {
        {AxisType::XY, {0, 0, 0}, ref, {0.5f, 0.5f, 0}},
        {AxisType::X, {0, 0, 0}, ref, {0.5f, 0, 0}},
        {AxisType::X, p, ref, {0.75f, 0, 0}},
        {AxisType::Y, p, ref, {0, 0.25f, 0}},
        {AxisType::Z, p, ref, {0, 0, 1}},
        {AxisType::XY, p, ref, {0.75f, 0.25f, 0}},
        {AxisType::XZ, p, ref, {0.75f, 0, 1}},
        {AxisType::ZY, p, ref, {0, 0.25f, 1}},
        {AxisType::XYZ, p, ref, {0.75f, 0.25f, 1}},
        // On the edge: accepted, gives exactly 0 or 1.
        {AxisType::X, {5, 0, 0}, ref, {1, 0, 0}},
        {AxisType::X, {-5, 0, 0}, ref, {0, 0, 0}},
        // An unused axis may be anything, even far outside its (unused) reference.
        {AxisType::X, {1, 1e6f, -1e6f}, {4, 0, -3}, {0.75f, 0, 0}},
        // The y reference of an XZ game is replaced before it is checked.
        {AxisType::XZ, {0, 0, 0}, {10, 0, 10}, {0.5f, 0, 0.5f}},
    };
    for (const MappingCase& c : cases) {
        const glm::vec3 r = PositionCalc::GetPositionFromVector(c.axis, c.position, c.reference);
        SCOPED_TRACE(static_cast<int>(c.axis));
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.z, c.expected.z);
    }
}

TEST(PositionCalcTest, RejectsReferencesAndPositionsOutsideTheBox) {
    struct Bad {
        AxisType axis;
        glm::vec3 position;
        glm::vec3 reference;
        bool referenceError;  // else a position error
    };
    // NaN makes every ordered comparison false, so a check that only looked for values at or below
    // zero would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each row has a single fault on a used axis. 5.001 against 10 would map to 1.0001, just past
    // the edge.
    const std::vector<Bad> cases = {
        {AxisType::XY, {0, 0, 0}, {10, 0, 10}, true},
        {AxisType::Z, {0, 0, 0}, {10, 10, -1}, true},
        {AxisType::X, {0, 0, 0}, {nan, 1, 1}, true},
        {AxisType::X, {5.001f, 0, 0}, {10, 10, 10}, false},
        {AxisType::ZY, {0, -6, 0}, {10, 10, 10}, false},
        {AxisType::XYZ, {0, 0, nan}, {10, 10, 10}, false},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.axis));
        // A normal return is a failure, and an exception of another type escapes the block and
        // fails the test too.
        try {
            PositionCalc::GetPositionFromVector(c.axis, c.position, c.reference);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_TRUE(c.referenceError);
            EXPECT_STREQ(e.what(), "One coordinate of referenceSize is 0 or below. Only positive sizes are allowed");
        } catch (const std::out_of_range& e) {
            EXPECT_FALSE(c.referenceError);
            EXPECT_STREQ(e.what(), "One position value is outside of the reference");
        }
    }
}

}  // namespace
}  // namespace Spatium
