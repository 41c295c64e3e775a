#pragma once
// A sine oscillator whose output stays continuous when its frequency changes: the new frequency
// runs on from the phase reached at the previous call. The phase is kept wrapped (in cycles, in
// [0, 1)) and advanced by frequency * elapsed time, which equals sin(2 pi f t + offset) with the
// offset recomputed at each change, without the loss of precision of 2 pi f t at large t.

namespace Spatium {

class SinusWave {
public:
    SinusWave() = default;

    double CalculateSignalValue(double newSignalTime, double newSignalFrequency);

    double CurrentSignalTime() const { return currentSignalTime_; }
    double CurrentSignalFrequency() const { return currentSignalFrequency_; }

private:
    double currentSignalTime_ = 0.0;
    double currentSignalFrequency_ = 400.0;
    double phase_ = 0.0;  // wrapped phase in cycles at currentSignalTime_
};

}  // namespace Spatium
