#include "audio/SoniSweep.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace Spatium {
namespace {

constexpr double kDt = 1.0 / 48000.0;

// The largest value the bank can give: every sine at its peak under its loudness.
double Bound(const SoniSweep& sweep, double dy) {
    double sum = 0;
    for (int i = 0; i < sweep.MaxPhases(); ++i) sum += sweep.LoudnessAt(i) * 0.1 * (3 + 0.15 * std::max(dy, 0.0));
    return sum;
}

int LoudestTone(const SoniSweep& sweep) {
    int loudest = 0;
    for (int i = 1; i < sweep.MaxPhases(); ++i) {
        if (sweep.LoudnessAt(i) > sweep.LoudnessAt(loudest)) loudest = i;
    }
    return loudest;
}

TEST(SoniSweepTest, AtRestIsAFixedChordFromLowestPitchUpLoudestAtTheMiddle) {
    SoniSweep sweep(12);
    for (int n = 0; n < 480; ++n) sweep.SumSweepers(0, 0, 0, n * kDt);
    for (int i = 0; i < 12; ++i) {
        // Phasor i stands at i / 12: pitch 3.125 * 2^i, from 3.125 Hz up to 6400 Hz.
        EXPECT_DOUBLE_EQ(sweep.SawWaveAt(i).CurrentSignalOutValue(), i / 12.0);
        EXPECT_NEAR(sweep.PitchAt(i), 3.125 * std::pow(2.0, i), 1e-9 * sweep.PitchAt(i));
    }
    EXPECT_DOUBLE_EQ(sweep.PitchAt(11), 6400.0);
    EXPECT_EQ(LoudestTone(sweep), 6);  // p = 0.5, 200 Hz
    EXPECT_DOUBLE_EQ(sweep.PitchAt(6), 200.0);
}

TEST(SoniSweepTest, DepthShiftsOrNarrowsTheLoudnessProfile) {
    struct Case {
        double dz;
        int loudest;
        double sigma;
        double my;
    };
    const std::vector<Case> cases = {
        {0.25, 9, 0.15, 0.75},   // nearer target: peak moves up to p = 0.75
        {-0.4, 6, 0.05, 0.5},    // farther target: narrower profile
        {-0.5, 6, 0.025, 0.5},
        {-3.0, 6, 0.025, 0.5},   // beyond the box: held at the narrowest, never 0 or below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dz);
        SoniSweep sweep(12);
        sweep.SumSweepers(0, 0, c.dz, 0.0);
        EXPECT_EQ(LoudestTone(sweep), c.loudest);
        EXPECT_NEAR(sweep.sigma(), c.sigma, 1e-12);
        EXPECT_NEAR(sweep.my(), c.my, 1e-12);
    }
}

// Roughness is a frequency modulation: it never raises the level beyond what the loudness
// profile allows. (Adding a * r to the tone instead would drive it hundreds of times past it.)
TEST(SoniSweepTest, OutputStaysWithinTheProfileForAnyVerticalOffset) {
    for (const double dy : {0.0, 0.1, 0.5, -0.1, -0.5}) {
        SCOPED_TRACE(dy);
        SoniSweep sweep(12);
        double peak = 0;
        for (int n = 0; n < 4800; ++n) peak = std::max(peak, std::abs(sweep.SumSweepers(0, dy, 0, n * kDt)));
        // Beating scales by at most 1.5.
        const double limit = Bound(sweep, dy) * (dy < 0 ? 1.5 : 1.0);
        EXPECT_LE(peak, limit + 1e-12);
        EXPECT_GT(peak, 0.2 * limit);
    }
}

TEST(SoniSweepTest, UnusableInputsGiveFiniteSamples) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inputs[][3] = {{nan, 0, 0}, {0, nan, 0}, {0, 0, nan}, {inf, -inf, inf}, {1e300, 1e300, -1e300}, {-50, 40, -30}};
    for (const auto& in : inputs) {
        SoniSweep sweep(12);
        for (int n = 0; n < 100; ++n) {
            const double v = sweep.SumSweepers(in[0], in[1], in[2], n * kDt);
            ASSERT_TRUE(std::isfinite(v)) << in[0] << " " << in[1] << " " << in[2];
        }
        // The oscillators are not poisoned: ordinary input afterwards gives ordinary output.
        EXPECT_TRUE(std::isfinite(sweep.SumSweepers(0, 0, 0, 100 * kDt)));
    }
}

}  // namespace
}  // namespace Spatium
