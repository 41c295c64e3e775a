#pragma once
// The text of "KeyBindings.xml": one "Input" element per binding, in the order of the default
// scheme. Numbers are written and read the same in every locale.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputBinding.h"

namespace Engine::KeyBindingsFile {

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string Write(const std::vector<InputBinding>& bindings);

// Applies the i-th "Input" element to the i-th binding when their names match and returns the
// result. Throws FormatError for anything it cannot read; `bindings` itself is never touched.
std::vector<InputBinding> Read(std::string_view text, const std::vector<InputBinding>& bindings);

}  // namespace Engine::KeyBindingsFile
