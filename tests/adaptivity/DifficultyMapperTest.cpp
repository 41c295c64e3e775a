/*
 * Checks the linear mapping from an input range to an output range: exact values, refused inputs,
 * refused ranges and the input range of zero width.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "adaptivity/DifficultyMapper.h"

using Tarvex::DifficultyMapper;

TEST(DifficultyMapper, MapsLinearlyWithBoundsInside) {
    const DifficultyMapper mapper(20.0, 200.0, 1.0, 10.0);
    EXPECT_EQ(mapper.Map(20.0), 1.0);
    EXPECT_EQ(mapper.Map(200.0), 10.0);
    // The middle of the input: (110 - 20) / 180 = 0.5, and 1 + 0.5 * 9 = 5.5.
    EXPECT_EQ(mapper.Map(110.0), 5.5);
}

TEST(DifficultyMapper, RefusesInputsOutsideTheRange) {
    const DifficultyMapper mapper(20.0, 200.0, 1.0, 10.0);
    // Two inputs lie just outside either bound, so rounding or clamping them into the range would
    // show.
    for (const double input : {19.999999, 200.000001, -1e300}) {
        try {
            mapper.Map(input);
            FAIL() << input;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "The value of input must be in the range [inputFrom ... inputTo]");
        }
    }
}

TEST(DifficultyMapper, RefusesReversedRangesInputFirst) {
    struct Case {
        double inFrom, inTo, outFrom, outTo;
        const char* message;
    };
    // The second case has both ranges reversed and must report the input one, which fixes the
    // order of the checks.
    for (const Case& c : {Case{2, 1, 1, 10, "inputFrom must be lower than inputTo!"},
                          Case{2, 1, 10, 1, "inputFrom must be lower than inputTo!"},
                          Case{1, 2, 10, 1, "outputFrom must be lower than outputTo!"}}) {
        try {
            DifficultyMapper(c.inFrom, c.inTo, c.outFrom, c.outTo);
            FAIL() << c.message;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(DifficultyMapper, ZeroWidthInputMapsToTheMiddleOfTheOutput) {
    const DifficultyMapper mapper(4.0, 4.0, 1.0, 10.0);
    // Scaling by a width of zero would divide 0 by 0; the result is (1 + 10) / 2 instead.
    EXPECT_EQ(mapper.Map(4.0), 5.5);
    EXPECT_THROW(mapper.Map(4.5), std::invalid_argument);
}
