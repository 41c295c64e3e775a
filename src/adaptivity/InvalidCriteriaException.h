#pragma once
// Raised by a session that is asked for an item but has no information criterion.
#include <stdexcept>
#include <string>

namespace Tarvex {

class InvalidCriteriaException : public std::logic_error {
public:
    InvalidCriteriaException() : std::logic_error("No valid information criteria.") {}
    explicit InvalidCriteriaException(const std::string& message) : std::logic_error(message) {}
};

}  // namespace Tarvex
