#pragma once
// How the translating components reach the widget they sit on: the interface toolkit's text and
// drop-down widgets, or anything else that holds texts (tools, tests).
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Dropdown;
class Text;
}  // namespace Engine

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

// Accessors of a toolkit widget; they do nothing once the widget is gone.
TextAccess TextAccessOf(Engine::Text& text);
DropdownAccess DropdownAccessOf(Engine::Dropdown& dropdown);

}  // namespace Spatium
