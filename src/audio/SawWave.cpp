#include "audio/SawWave.h"

#include "audio/Wrap.h"

namespace Spatium {

SawWave::SawWave(double phi) : phi_(phi), phase_(WrapUnit(phi)) {}

double SawWave::CalculateSignalValue(double newSignalTime, double newFrequency) {
    // The old frequency carries the phase up to the new time; the new one applies from there.
    phase_ = WrapUnit(phase_ + currentSignalFrequency_ * (newSignalTime - lastTime_));
    lastTime_ = newSignalTime;
    currentSignalFrequency_ = newFrequency;
    currentSignalOutValue_ = phase_;
    return phase_;
}

}  // namespace Spatium
