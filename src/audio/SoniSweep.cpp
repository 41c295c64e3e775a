#include "audio/SoniSweep.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "audio/OscillatorMath.h"

namespace Spatium {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double Sanitize(double delta) {
    if (!std::isfinite(delta)) return 0.0;
    return std::clamp(delta, -SoniSweep::maxDeltaMagnitude, SoniSweep::maxDeltaMagnitude);
}

}  // namespace

SoniSweep::SoniSweep(int maxPhases) : cachedDz_(kNaN) {
    if (maxPhases < 1) throw std::invalid_argument("maxPhases must be at least 1");
    const auto n = static_cast<std::size_t>(maxPhases);
    sawWaves_.reserve(n);
    for (int i = 0; i < maxPhases; ++i) sawWaves_.emplace_back(static_cast<double>(i) / maxPhases);
    sineWaves_.resize(n);
    pitch_.assign(n, 0.0);
    loudness_.assign(n, 0.0);
    lastP_.assign(n, kNaN);
    tonePhase_.assign(n, 0.0);
}

void SoniSweep::SetRoughFreq(double value) {
    if (std::isfinite(value)) roughFreq_.store(value, std::memory_order_relaxed);
}

double SoniSweep::SumSweepers(double deltaX, double deltaY, double deltaZ, double time) {
    const double dx = Sanitize(deltaX);
    const double dy = Sanitize(deltaY);
    const double dz = Sanitize(deltaZ);

    // Roughness: depth a of a frequency modulation at RoughFreq (only for dy > 0).
    double a = 0.0;
    if (dy > 0) {
        const double base = (dy + 1) * 1.8;
        a = base * base * base * base * base;
    }
    const double r = sineRough_.CalculateSignalValue(time, RoughFreq());
    const double modulation = a * r;

    // Loudness profile from dz; recomputed only when dz changes.
    const bool profileChanged = !(dz == cachedDz_);
    if (profileChanged) {
        sigma_ = std::max(dz < 0 ? sigma0 + v2 * dz : sigma0, minSigma);
        twoSigmaSquared_ = 2 * sigma_ * sigma_;
        my_ = dz > 0 ? my0 + dz : my0;
        ampLowerFraction_ = 1.0 / std::sqrt(2 * std::numbers::pi * sigma_ * sigma_);
        cachedDz_ = dz;
    }

    const double gain = 3 + 0.15 * std::max(dy, 0.0);
    double sum = 0.0;
    const std::size_t n = sawWaves_.size();
    // The phasors first; a standing bank (dx = 0) keeps its pitches and loudness, so at rest no
    // exponential is taken. Each pass below is a run of independent calls the processor overlaps.
    bool moved = profileChanged;
    for (std::size_t i = 0; i < n; ++i) {
        const double p = sawWaves_[i].CalculateSignalValue(time, dx);
        moved = moved || !(p == lastP_[i]);
        lastP_[i] = p;
    }
    if (moved) {
        for (std::size_t i = 0; i < n; ++i) pitch_[i] = lowestFreq * std::exp2(freqMultiplier * lastP_[i]);
        for (std::size_t i = 0; i < n; ++i) {
            const double d = lastP_[i] - my_;
            loudness_[i] = ampLowerFraction_ * std::exp(-(d * d) / twoSigmaSquared_);
        }
    }
    for (std::size_t i = 0; i < n; ++i) tonePhase_[i] = sineWaves_[i].AdvancePhase(time, pitch_[i] + modulation);
    for (std::size_t i = 0; i < n; ++i) {
        const double tone = 0.1 * SinCycles(tonePhase_[i]);
        sum += loudness_[i] * tone * gain;
    }

    if (dy < 0) {
        // Beating: a factor swinging between -1.5 and -0.5.
        sum *= (sineBeating_.CalculateSignalValue(time, 10 * dy) - 2) * 0.5;
    }
    return sum;
}

}  // namespace Spatium
