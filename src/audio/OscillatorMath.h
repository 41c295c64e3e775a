#pragma once
// Phase wrapping and the sine of a phase, which the synthesiser evaluates a dozen times per sample
// on the audio thread.
#include <algorithm>
#include <cmath>

namespace Spatium {

// x modulo 1, in [0, 1): the remainder of a negative x has 1 added, as the phasor's output asks.
// x - floor(x) is exact for |x| >= 1 and much cheaper than fmod on the audio thread; a tiny negative
// x would round up to exactly 1, which is the same phase as 0.
inline double WrapUnit(double x) {
    double r = x - std::floor(x);
    if (r >= 1.0) r = 0.0;
    return r;
}

// sin(2 pi * phase) for a phase in cycles, within 1e-13 of std::sin and without a branch, so the
// audio thread's bank of sines runs side by side in the processor. The phase is folded onto a
// quarter cycle and the sine's Taylor series is summed to the x^17 term, whose remainder there is
// below 5e-14.
inline double SinCycles(double phase) {
    const double y = phase - std::floor(phase + 0.5);      // [-0.5, 0.5)
    const double a = std::min(std::abs(y), 0.5 - std::abs(y));  // sin(2 pi y) = sin(2 pi (0.5 - y))
    const double x = 2.0 * 3.14159265358979323846 * a;     // [0, pi/2]
    const double x2 = x * x;
    double s = 1.0 / 355687428096000.0;  // 1 / 17!
    s = s * x2 - 1.0 / 1307674368000.0;
    s = s * x2 + 1.0 / 6227020800.0;
    s = s * x2 - 1.0 / 39916800.0;
    s = s * x2 + 1.0 / 362880.0;
    s = s * x2 - 1.0 / 5040.0;
    s = s * x2 + 1.0 / 120.0;
    s = s * x2 - 1.0 / 6.0;
    s = s * x2 + 1.0;
    return std::copysign(s * x, y);
}

}  // namespace Spatium
