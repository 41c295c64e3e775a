/*
 * Wraps a toolkit widget in closures that read and write it. Each closure holds a handle instead
 * of the reference and tests it on every call, so the accessors may outlive the widget: reads then
 * give an empty string or list, and writes are dropped.
 */
#include "core/language/TextAccess.h"

#include "engine/core/Handle.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"

namespace Spatium {

TextAccess TextAccessOf(Engine::Text& text) {
    Engine::Handle<Engine::Text> handle = &text;
    return {[handle] { return handle ? handle->text : std::string(); },
            [handle](const std::string& value) {
                if (handle) handle->text = value;
            }};
}

DropdownAccess DropdownAccessOf(Engine::Dropdown& dropdown) {
    Engine::Handle<Engine::Dropdown> handle = &dropdown;
    return {[handle] {
                std::vector<std::string> texts;
                if (handle) {
                    for (const Engine::DropdownOption& option : handle->options) texts.push_back(option.text);
                }
                return texts;
            },
            [handle](std::size_t index, const std::string& value) {
                // An index past the end is ignored, as the list may have become shorter since the
                // caller read it.
                if (handle && index < handle->options.size()) handle->options[index].text = value;
            },
            [handle] {
                if (handle) handle->RefreshShownValue();
            }};
}

}  // namespace Spatium
