#pragma once
// Linear mapping of a closed input range onto a closed output range; used to normalise the
// difficulties of an item pool.

namespace Tarvex {

class DifficultyMapper {
public:
    // Raises std::invalid_argument when a range is reversed; equal bounds are accepted.
    DifficultyMapper(double inputFrom, double inputTo, double outputFrom, double outputTo);

    // Raises std::invalid_argument for an input outside [inputFrom, inputTo]. A zero-width input
    // range maps its one value to the middle of the output range.
    double Map(double input) const;

    double InputFrom() const { return inputFrom; }
    double InputTo() const { return inputTo; }
    double OutputFrom() const { return outputFrom; }
    double OutputTo() const { return outputTo; }

private:
    double inputFrom;
    double inputTo;
    double inputToAbs;
    double outputFrom;
    double outputTo;
    double outputToAbs;
};

}  // namespace Tarvex
