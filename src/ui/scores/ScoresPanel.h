#pragma once
// The panel every score view shares: a title, a scrolling list that keeps the selected entry in
// sight, a friendly line for an empty list, and the back button.
#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace Engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace Engine

namespace Spatium::ScoresPanel {

inline constexpr float kWidth = 1400.0f;
inline constexpr float kListWidth = 1280.0f;

struct Parts {
    Engine::GameObject* view = nullptr;
    Engine::Transform* content = nullptr;  // the list's rows go here
    Engine::Text* title = nullptr;
    Engine::GameObject* empty = nullptr;   // shown while the list has no rows
    Engine::Button* back = nullptr;
};

// Title and empty line are language keys; the list is `listHeight` high.
Parts Create(Engine::Transform* parent, const std::string& name, const std::string& titleKey,
             const std::string& emptyKey, float listHeight = 560.0f);
// A list button whose label is shown as written (names of games, axis sets, levels).
Engine::Button* CreateListButton(Engine::Transform* parent, const std::string& name, const std::string& label);
// Removes the rows, forgetting them.
void Clear(std::vector<Engine::Handle<Engine::GameObject>>& rows);

}  // namespace Spatium::ScoresPanel
