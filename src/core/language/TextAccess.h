#pragma once
// How the translating components reach the widget they sit on. The interface toolkit's text and
// drop-down widgets are bound through these accessors, so this code does not depend on them.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Spatium {

struct TextAccess {
    std::function<std::string()> get;
    std::function<void(const std::string&)> set;
};

struct DropdownAccess {
    std::function<std::vector<std::string>()> getOptions;
    std::function<void(std::size_t index, const std::string& text)> setOption;
    // Redraws the caption after the options changed; may be empty.
    std::function<void()> refreshShownValue;
};

}  // namespace Spatium
