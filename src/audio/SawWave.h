#pragma once
// A phasor from 0 to 1 whose phase stays continuous when its frequency changes.
//
// A change of frequency takes effect after the sample at which it is announced: the value at the
// new time still follows the old frequency, so the glide never jumps. The phase is kept wrapped into
// [0, 1) and advanced by frequency * elapsed time, which gives the same values as
// frac(t * f + offset + phi) with its offset bookkeeping, but does not lose precision when t * f
// grows large after hours of play.

#include "audio/OscillatorMath.h"

namespace Spatium {

class SawWave {
public:
    explicit SawWave(double phi = 0.0) : phi_(phi), phase_(WrapUnit(phi)) {}

    // Value at newSignalTime (seconds) with newFrequency (hertz) from now on.
    double CalculateSignalValue(double newSignalTime, double newFrequency) {
        // The old frequency carries the phase up to the new time; the new one applies from there.
        phase_ = WrapUnit(phase_ + currentSignalFrequency_ * (newSignalTime - lastTime_));
        lastTime_ = newSignalTime;
        currentSignalFrequency_ = newFrequency;
        currentSignalOutValue_ = phase_;
        return phase_;
    }

    double Phi() const { return phi_; }
    double CurrentSignalFrequency() const { return currentSignalFrequency_; }
    double CurrentSignalOutValue() const { return currentSignalOutValue_; }

private:
    double phi_;
    double currentSignalFrequency_ = 0.0;
    double phase_;               // wrapped phase at lastTime_, phi included
    double lastTime_ = 0.0;
    double currentSignalOutValue_ = 0.0;
};

}  // namespace Spatium
