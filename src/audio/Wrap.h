#pragma once
// Phase wrapping shared by the oscillators.
#include <cmath>

namespace Spatium {

// x modulo 1, in [0, 1) (a negative remainder has 1 added, as the phasor's output asks). A tiny
// negative remainder would round up to exactly 1 after the addition; that is the same phase as 0.
inline double WrapUnit(double x) {
    double r = std::fmod(x, 1.0);
    if (r < 0.0) r += 1.0;
    if (r >= 1.0) r = 0.0;
    return r;
}

}  // namespace Spatium
