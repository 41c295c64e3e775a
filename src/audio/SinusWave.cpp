#include "audio/SinusWave.h"

#include <cmath>
#include <numbers>

#include "audio/Wrap.h"

namespace Spatium {

double SinusWave::CalculateSignalValue(double newSignalTime, double newSignalFrequency) {
    // Continuity at the previous call's time: the new frequency runs on from the phase reached there.
    phase_ = WrapUnit(phase_ + newSignalFrequency * (newSignalTime - currentSignalTime_));
    currentSignalTime_ = newSignalTime;
    currentSignalFrequency_ = newSignalFrequency;
    return std::sin(2.0 * std::numbers::pi * phase_);
}

}  // namespace Spatium
