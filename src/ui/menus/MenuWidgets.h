#pragma once
// The game's menu look on top of the toolkit's widgets: translated labels and buttons, the
// centred rounded panel every menu sits on, and the popup templates.
#include <string>
#include <vector>

#include "engine/ui/Text.h"

namespace Engine {
class Button;
class Dropdown;
class GameObject;
class Image;
class Transform;
}  // namespace Engine

namespace Spatium::MenuWidgets {

// Sizes in canvas units of the 1920x1080 reference canvas: large enough for touch and for
// reading at 720p.
inline constexpr float kTitleSize = 56.0f;
inline constexpr float kBodySize = 34.0f;
inline constexpr float kButtonHeight = 88.0f;

// A text showing the language key's text, following language changes.
Engine::Text* CreateLabel(Engine::Transform* parent, const std::string& name, const std::string& key,
                          float fontSize = kBodySize,
                          Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);
// A house-style button whose label is the language key's text.
Engine::Button* CreateMenuButton(Engine::Transform* parent, const std::string& name, const std::string& key,
                                 float width = 560.0f);
// A drop-down in the menus' look: its value and its open list in body text, rows a touch high.
Engine::Dropdown* CreateMenuDropdown(Engine::Transform* parent, const std::string& name, float width,
                                     const std::vector<std::string>& options = {});
// The rounded panel of a menu, centred, stacking its children from the top.
Engine::Image* CreateMenuPanel(Engine::Transform* parent, const std::string& name, float width, float height);
// Makes a menu panel exactly as high as the children it stacks (shown ones only), so none spills
// out at its foot.
void FitPanelHeight(Engine::GameObject* panel);
// Adds a translation to a text created elsewhere whose text is "##key".
void Translate(Engine::Text* text);

// Registers the popup templates (base canvas, one- and two-option popups). Idempotent.
void RegisterPopupTemplates();

}  // namespace Spatium::MenuWidgets
