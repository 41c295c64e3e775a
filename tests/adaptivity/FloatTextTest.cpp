/*
 * Pins down how numbers become text and JSON values: seven significant digits as printf gives
 * them, the shortest text that still identifies the number, and a double that carries a float's
 * short decimal form.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <limits>

#include "adaptivity/FloatText.h"

namespace FloatText = Tarvex::FloatText;

TEST(FloatText, G7MatchesPrintfInTheCLocale) {
    // snprintf takes its decimal separator from the locale, so the expected text needs "C" to have
    // a point.
    std::setlocale(LC_NUMERIC, "C");
    const double inf = std::numeric_limits<double>::infinity();
    for (const double value : {0.0, -0.0, 0.25, 1.0, 10.0, 1234567.0, 12345678.0, 0.1, 1.0 / 3.0, 0.0001, 0.00001234567,
                               123.45675, 2.5e-300, -9.999999e6, 9.9999995e6, 1e100, inf, -inf,
                               static_cast<double>(0.1f), static_cast<double>(2.4285715f)}) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.7G", value);
        EXPECT_EQ(FloatText::G7(value), expected) << value;
    }
}

TEST(FloatText, ShortestIsCultureNeutralAndRoundTrips) {
    struct Case {
        float value;
        const char* text;
    };
    // Exponent form starts at 1E+07 for float and, below, at 1E+15 for double; small values switch
    // between 0.0001 and 1E-05.
    for (const Case& c : {Case{5.5f, "5.5"}, Case{-100.0f, "-100"}, Case{0.1f, "0.1"}, Case{1e7f, "1E+07"},
                          Case{1234567.0f, "1234567"}, Case{0.0001f, "0.0001"}, Case{0.00001f, "1E-05"},
                          Case{1.5e-7f, "1.5E-07"}, Case{2.4285715f, "2.4285715"}, Case{0.0f, "0"}}) {
        EXPECT_EQ(FloatText::Shortest(c.value), c.text);
    }
    EXPECT_EQ(FloatText::Shortest(4.999999999), "4.999999999");
    EXPECT_EQ(FloatText::Shortest(1e15), "1E+15");
    EXPECT_EQ(FloatText::Shortest(123456789012345.0), "123456789012345");
    EXPECT_EQ(FloatText::Shortest(std::numeric_limits<double>::quiet_NaN()), "NaN");
}

TEST(FloatText, ForJsonNarrowsBackToTheSameFloat) {
    for (const float value : {0.1f, 2.4285715f, 1e-45f, 3.4028235e38f, -7.0000005f, 16777216.0f, 1.0f / 3.0f}) {
        const double wide = FloatText::ForJson(value);
        EXPECT_EQ(static_cast<float>(wide), value);
    }
    // A plain cast to double would also pass the loop above, but it gives 0.10000000149011612
    // here.
    EXPECT_EQ(FloatText::ForJson(0.1f), 0.1);
}
