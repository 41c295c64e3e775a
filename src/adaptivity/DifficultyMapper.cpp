#include "adaptivity/DifficultyMapper.h"

#include <stdexcept>

namespace Tarvex {

DifficultyMapper::DifficultyMapper(double inputFrom, double inputTo, double outputFrom, double outputTo)
    : inputFrom(inputFrom),
      inputTo(inputTo),
      inputToAbs(inputTo - inputFrom),
      outputFrom(outputFrom),
      outputTo(outputTo),
      outputToAbs(outputTo - outputFrom) {
    if (inputFrom > inputTo) throw std::invalid_argument("inputFrom must be lower than inputTo!");
    if (outputFrom > outputTo) throw std::invalid_argument("outputFrom must be lower than outputTo!");
}

double DifficultyMapper::Map(double input) const {
    if (input < inputFrom || input > inputTo) {
        throw std::invalid_argument("The value of input must be in the range [inputFrom ... inputTo]");
    }
    // A pool whose difficulties are all equal: every item sits in the middle of the output range.
    if (inputToAbs == 0.0) return outputFrom + outputToAbs / 2.0;
    return outputToAbs * ((input - inputFrom) / inputToAbs) + outputFrom;
}

}  // namespace Tarvex
