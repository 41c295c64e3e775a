#pragma once
// Builders for the standard widgets in the house style, for templates, menus and tests. Each
// returns the widget's main component; its object is a child of `parent` with a RectTransform.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Text.h"

namespace Engine {

class Button;
class Dropdown;
class GameObject;
class Image;
class InputField;
class ScrollRect;
class Selectable;
class Scrollbar;
class Slider;
class Toggle;
class Transform;

namespace Ui {

struct Style {
    glm::vec4 text{0.12f, 0.14f, 0.18f, 1.0f};
    glm::vec4 lightText{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 panel{0.93f, 0.94f, 0.96f, 0.97f};
    glm::vec4 button{0.20f, 0.42f, 0.75f, 1.0f};
    glm::vec4 field{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 track{0.78f, 0.81f, 0.86f, 1.0f};
    glm::vec4 accent{0.98f, 0.66f, 0.15f, 1.0f};
    glm::vec4 listBackground{0.98f, 0.98f, 0.99f, 1.0f};
    glm::vec4 placeholder{0.55f, 0.58f, 0.63f, 1.0f};
    // Tints over the widget's colour: the selected one is strong enough to see across a room.
    glm::vec4 highlightedTint{1.12f, 1.12f, 1.12f, 1.0f};
    glm::vec4 pressedTint{0.75f, 0.75f, 0.75f, 1.0f};
    // Turns the blue buttons amber and white fields yellow (colours saturate at 1).
    glm::vec4 selectedTint{4.2f, 1.7f, 0.25f, 1.0f};
    glm::vec4 disabledTint{0.8f, 0.8f, 0.8f, 0.45f};
    float fontSize = 32.0f;
    float cornerRadius = 10.0f;
};

const Style& DefaultStyle();
// Gives a selectable made by hand the style's state tints (the strong selected one included).
void ApplyStyleTints(Selectable* selectable);

// A screen canvas scaled from 1920x1080.
GameObject* CreateCanvas(const std::string& name, int sortingOrder = 0);
// A new event system with the game's input module (a popup canvas brings its own this way).
GameObject* CreateEventSystem();
// The scene's event system: the one at the root of the scene being built (or of the objects kept
// across scenes), else a new one. Each scene has its own; the old scene's, still alive while the
// new one is built, goes with its scene and must not be taken for the new scene's.
GameObject* EnsureEventSystem();

GameObject* CreateObject(Transform* parent, const std::string& name);
Image* CreatePanel(Transform* parent, const std::string& name, glm::vec4 color);
Text* CreateText(Transform* parent, const std::string& name, const std::string& text, float fontSize = 32.0f,
                 TextAnchor alignment = TextAnchor::MiddleLeft);
Button* CreateButton(Transform* parent, const std::string& name, const std::string& label);
Toggle* CreateToggle(Transform* parent, const std::string& name, const std::string& label, bool isOn);
Slider* CreateSlider(Transform* parent, const std::string& name, float minValue, float maxValue, float value);
Scrollbar* CreateScrollbar(Transform* parent, const std::string& name);
// A vertical scroll view whose content stacks its children; with a scroll bar on request.
ScrollRect* CreateScrollView(Transform* parent, const std::string& name, bool withScrollbar = true);
Dropdown* CreateDropdown(Transform* parent, const std::string& name, const std::vector<std::string>& options);
InputField* CreateInputField(Transform* parent, const std::string& name, const std::string& placeholder,
                             int characterLimit = 0);

}  // namespace Ui
}  // namespace Engine
