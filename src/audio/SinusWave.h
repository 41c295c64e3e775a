#pragma once
// A sine oscillator whose output stays continuous when its frequency changes: the new frequency
// runs on from the phase reached at the previous call. The phase is kept wrapped (in cycles, in
// [0, 1)) and advanced by frequency * elapsed time, which equals sin(2 pi f t + offset) with the
// offset recomputed at each change, without the loss of precision of 2 pi f t at large t.

#include "audio/OscillatorMath.h"

namespace Spatium {

class SinusWave {
public:
    SinusWave() = default;

    double CalculateSignalValue(double newSignalTime, double newSignalFrequency) {
        return SinCycles(AdvancePhase(newSignalTime, newSignalFrequency));
    }

    // The first half of CalculateSignalValue: moves to the new time and frequency and returns the
    // phase in cycles, whose sine is the output. The synthesiser advances its whole bank first and
    // takes the sines together, which the processor then computes side by side.
    double AdvancePhase(double newSignalTime, double newSignalFrequency) {
        // Continuity at the previous call's time: the new frequency runs on from the phase reached there.
        phase_ = WrapUnit(phase_ + newSignalFrequency * (newSignalTime - currentSignalTime_));
        currentSignalTime_ = newSignalTime;
        currentSignalFrequency_ = newSignalFrequency;
        return phase_;
    }

    double CurrentSignalTime() const { return currentSignalTime_; }
    double CurrentSignalFrequency() const { return currentSignalFrequency_; }

private:
    double currentSignalTime_ = 0.0;
    double currentSignalFrequency_ = 400.0;
    double phase_ = 0.0;  // wrapped phase in cycles at currentSignalTime_
};

}  // namespace Spatium
