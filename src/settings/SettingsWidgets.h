#pragma once
// Rows of the settings panels: a translated label beside a widget, and translation for the
// labels of toggles and the options of drop-down lists built by the toolkit.
#include <string>
#include <vector>

namespace Engine {
class Dropdown;
class GameObject;
class Slider;
class Toggle;
class Transform;
}  // namespace Engine

namespace Spatium::SettingsWidgets {

inline constexpr float kRowWidth = 1000.0f;
inline constexpr float kRowHeight = 88.0f;
inline constexpr float kLabelWidth = 420.0f;

// A row of the panel's width: the key's text on the left; returns the row for the widget.
Engine::Transform* CreateRow(Engine::Transform* parent, const std::string& name, const std::string& labelKey);
// A slider from 0 to 1 in a labelled row.
Engine::Slider* CreateVolumeSlider(Engine::Transform* parent, const std::string& name, const std::string& labelKey,
                                   float value);
// A drop-down list in a labelled row; options that are "##key" are translated and follow language
// changes.
Engine::Dropdown* CreateDropdownRow(Engine::Transform* parent, const std::string& name, const std::string& labelKey,
                                    const std::vector<std::string>& options);
// A toggle whose label is the key's text.
Engine::Toggle* CreateToggle(Engine::Transform* parent, const std::string& name, const std::string& labelKey,
                             bool isOn);
// Adds the translation of "##key" options to a drop-down list (when it has any).
void TranslateOptions(Engine::Dropdown* dropdown);
// Gives the selection to the first usable widget under the panel, so keyboard and controller
// players see where they are.
void SelectFirst(Engine::GameObject* panel);
// A horizontal row of buttons, centred.
Engine::Transform* CreateButtonRow(Engine::Transform* parent, const std::string& name);

}  // namespace Spatium::SettingsWidgets
