#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

#include <gtest/gtest.h>

#include "audio/SawWave.h"
#include "audio/SinusWave.h"

namespace Spatium {
namespace {

using Real = long double;
constexpr Real kTwoPi = 2 * std::numbers::pi_v<Real>;

// The oscillators as first written down: absolute time times frequency plus an offset that is
// recomputed at each change. Evaluated in extended precision as the reference.
struct ReferenceSaw {
    explicit ReferenceSaw(Real phi) : phi(phi) {}
    Real Calculate(Real t, Real f) {
        if (f != frequency) {
            offset += t * (frequency - f);
            frequency = f;
        }
        Real r = std::fmod(t * f + offset + phi, Real(1));
        if (r < 0) r += 1;
        return r;
    }
    Real phi;
    Real frequency = 0;
    Real offset = 0;
};

struct ReferenceSine {
    Real Calculate(Real t, Real f) {
        if (f != frequency) {
            offset = kTwoPi * (std::fmod(frequency * time + offset / kTwoPi, Real(1)) - std::fmod(time * f, Real(1)));
        }
        time = t;
        frequency = f;
        return std::sin(kTwoPi * f * t + offset);
    }
    Real time = 0;
    Real frequency = 400;
    Real offset = 0;
};

double CircularDistance(double a, double b) {
    const double d = std::abs(a - b);
    return std::min(d, 1.0 - d);
}

// At the audio clock's start and ten hours in, with a glide speed or pitch that changes every
// tenth of a second, the wrapped oscillators stay within 1e-9 of the reference. (Plain double
// evaluation of the reference drifts by about 1e-7 at ten hours: phase 2 pi * 12800 Hz * 36000 s.)
TEST(OscillatorTest, MatchesTheAbsoluteTimeFormulasOverLongRuns) {
    constexpr double rate = 48000.0;
    for (const std::uint64_t startFrame : {std::uint64_t{0}, std::uint64_t{36000} * 48000}) {
        SCOPED_TRACE(startFrame);
        std::mt19937 random(7);
        std::uniform_real_distribution<double> glide(-0.1, 0.1);
        std::uniform_real_distribution<double> pitch(3.125, 12800.0);
        SawWave saw(0.25);
        ReferenceSaw referenceSaw(0.25);
        SinusWave sine;
        ReferenceSine referenceSine;
        double sawFrequency = 0.05;
        double sineFrequency = 400.0;
        double worstSaw = 0;
        double worstSine = 0;
        for (int n = 0; n < 48000; ++n) {
            if (n % 4800 == 0 && n > 0) {
                sawFrequency = glide(random);
                sineFrequency = pitch(random);
            }
            const double t = static_cast<double>(startFrame + static_cast<std::uint64_t>(n)) / rate;
            const double s = saw.CalculateSignalValue(t, sawFrequency);
            const double r = static_cast<double>(referenceSaw.Calculate(t, sawFrequency));
            ASSERT_GE(s, 0.0);
            ASSERT_LT(s, 1.0);
            worstSaw = std::max(worstSaw, CircularDistance(s, r));
            const double v = sine.CalculateSignalValue(t, sineFrequency);
            worstSine = std::max(worstSine, std::abs(v - static_cast<double>(referenceSine.Calculate(t, sineFrequency))));
        }
        EXPECT_LT(worstSaw, 1e-9);
        EXPECT_LT(worstSine, 1e-9);
    }
}

// A new glide speed applies from the sample at which it is given: the phasor goes on from where
// the old speed took it, so neither a reversal nor a stop makes it jump.
TEST(OscillatorTest, SawWaveStaysContinuousWhenTheGlideChanges) {
    const double dt = 1.0 / 48000.0;
    for (const double newFrequency : {-0.1, 0.0, 0.1, 50.0}) {
        SCOPED_TRACE(newFrequency);
        SawWave changed(0.5);
        SawWave steady(0.5);
        double t = 0;
        for (int n = 0; n < 1000; ++n, t += dt) {
            changed.CalculateSignalValue(t, 0.08);
            steady.CalculateSignalValue(t, 0.08);
        }
        const double before = changed.CurrentSignalOutValue();
        EXPECT_DOUBLE_EQ(changed.CalculateSignalValue(t, newFrequency), steady.CalculateSignalValue(t, 0.08));
        const double next = changed.CalculateSignalValue(t + dt, newFrequency);
        EXPECT_LT(CircularDistance(next, before), (std::abs(newFrequency) + 0.08) * 2 * dt + 1e-12);
    }
}

}  // namespace
}  // namespace Spatium
