#pragma once
// Error types shared by every layer. Invalid arguments use std::invalid_argument, missing keys and
// ranges std::out_of_range; these two cover what the standard library has no name for.
#include <stdexcept>
#include <string>

namespace Spatium {

class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class NotImplementedError : public std::logic_error {
public:
    explicit NotImplementedError(const std::string& what = "The method or operation is not implemented.")
        : std::logic_error(what) {}
};

}  // namespace Spatium
