#pragma once
// The sonification's signal: a bank of gliding sine tones under a bell-shaped loudness profile
// over the pitch range, with roughness, beating and a profile shift or narrowing for the three
// axes. Everything here runs on the audio thread except RoughFreq, which the main thread sets.
#include <atomic>
#include <vector>

#include "audio/SawWave.h"
#include "audio/SinusWave.h"

namespace Spatium {

class SoniSweep {
public:
    static constexpr double lowestFreq = 3.125;   // hertz at p = 0
    static constexpr double freqMultiplier = 12;  // octaves over a full glide
    static constexpr double sigma0 = 0.15;
    static constexpr double my0 = 0.5;
    static constexpr double v2 = 0.25;
    // The narrowest profile that positions inside the reference box give (dz = -0.5); deeper
    // deltas would take sigma to 0 or below and the profile to infinity or NaN.
    static constexpr double minSigma = sigma0 + v2 * -0.5;
    // Inputs beyond any meaningful offset are held here so every intermediate stays finite.
    static constexpr double maxDeltaMagnitude = 1000.0;

    // Makes every oscillator; nothing is allocated afterwards.
    explicit SoniSweep(int maxPhases = 12);

    // One sample at time t (seconds) for the scaled deltas.
    double SumSweepers(double deltaX, double deltaY, double deltaZ, double time);

    double RoughFreq() const { return roughFreq_.load(std::memory_order_relaxed); }
    // A value that is not finite is ignored: it would leave the roughness oscillator at NaN for good.
    void SetRoughFreq(double value);

    int MaxPhases() const { return static_cast<int>(sawWaves_.size()); }
    const SawWave& SawWaveAt(int i) const { return sawWaves_.at(static_cast<std::size_t>(i)); }

    // The values of the last sample (for tests and tools).
    double my() const { return my_; }
    double sigma() const { return sigma_; }
    double twoSigmaSquared() const { return twoSigmaSquared_; }
    double ampLowerFraction() const { return ampLowerFraction_; }
    // Pitch and loudness of tone i at the last sample.
    double PitchAt(int i) const { return pitch_.at(static_cast<std::size_t>(i)); }
    double LoudnessAt(int i) const { return loudness_.at(static_cast<std::size_t>(i)); }

private:
    SinusWave sineRough_;
    SinusWave sineBeating_;
    std::vector<SawWave> sawWaves_;
    std::vector<SinusWave> sineWaves_;
    std::vector<double> pitch_;
    std::vector<double> loudness_;
    std::vector<double> lastP_;  // phasor values the cached pitch and loudness belong to
    std::vector<double> tonePhase_;  // this sample's phase of each tone
    std::atomic<double> roughFreq_{30.0};
    static_assert(std::atomic<double>::is_always_lock_free);

    double my_ = my0;
    double sigma_ = sigma0;
    double twoSigmaSquared_ = 2 * sigma0 * sigma0;
    double ampLowerFraction_ = 0;
    double cachedDz_;  // the dz the profile values belong to (NaN: none yet)
};

}  // namespace Spatium
