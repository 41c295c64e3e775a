/*
 * Makes the building blocks that the settings panels share: labelled rows, toggles and button
 * rows, all of the same width. CreateRow sets up the label and returns the row's transform, into
 * which the slider and dropdown builders put their control. TranslateOptions connects a dropdown
 * to the language system through callbacks, and SelectFirst gives a panel its starting focus.
 */
#include "settings/SettingsWidgets.h"

#include "core/language/TranslateDropdown.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "ui/menus/MenuWidgets.h"

namespace Spatium::SettingsWidgets {
namespace {

// Size control and expansion are off in both directions, so the layout only places the children
// and each builder has to set their sizes itself.
Engine::HorizontalLayoutGroup* RowLayout(Engine::GameObject* row, Engine::TextAnchor alignment, float spacing) {
    auto* layout = row->AddComponent<Engine::HorizontalLayoutGroup>();
    layout->spacing = spacing;
    layout->childAlignment = alignment;
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    return layout;
}

}  // namespace

Engine::Transform* CreateRow(Engine::Transform* parent, const std::string& name, const std::string& labelKey) {
    Engine::GameObject* row = Engine::Ui::CreateObject(parent, name);
    Engine::RectOf(row)->sizeDelta = {kRowWidth, kRowHeight};
    RowLayout(row, Engine::TextAnchor::MiddleLeft, 24.0f);
    Engine::Text* label = MenuWidgets::CreateLabel(row->transform(), "Label", labelKey, MenuWidgets::kBodySize,
                                                   Engine::TextAnchor::MiddleLeft);
    Engine::RectOf(label->gameObject())->sizeDelta = {kLabelWidth, kRowHeight};
    return row->transform();
}

Engine::Slider* CreateVolumeSlider(Engine::Transform* parent, const std::string& name, const std::string& labelKey,
                                   float value) {
    Engine::Transform* row = CreateRow(parent, name + "Row", labelKey);
    Engine::Slider* slider = Engine::Ui::CreateSlider(row, name, 0.0f, 1.0f, value);
    // The control gets what the label and the gap leave over. The 24 is the spacing set in
    // CreateRow, so a change there has to be repeated here and in CreateDropdownRow, or the row no
    // longer adds up to kRowWidth.
    Engine::RectOf(slider->gameObject())->sizeDelta = {kRowWidth - kLabelWidth - 24.0f, 64.0f};
    return slider;
}

// TranslateDropdown is given three callbacks instead of the dropdown itself: read the texts,
// replace one, refresh the shown value. Each holds a handle, so once the dropdown is gone reading
// gives an empty list and the other two do nothing.
void TranslateOptions(Engine::Dropdown* dropdown) {
    Engine::Handle<Engine::Dropdown> handle(dropdown);
    DropdownAccess access;
    access.getOptions = [handle] {
        std::vector<std::string> texts;
        if (handle) {
            for (const auto& option : handle->options) texts.push_back(option.text);
        }
        return texts;
    };
    access.setOption = [handle](std::size_t index, const std::string& text) {
        // The options may have changed since their texts were read, so an index past the end is
        // ignored.
        if (handle && index < handle->options.size()) handle->options[index].text = text;
    };
    access.refreshShownValue = [handle] {
        if (handle) handle->RefreshShownValue();
    };
    dropdown->gameObject()->AddComponent<TranslateDropdown>(std::move(access));
}

Engine::Dropdown* CreateDropdownRow(Engine::Transform* parent, const std::string& name, const std::string& labelKey,
                                    const std::vector<std::string>& options) {
    Engine::Transform* row = CreateRow(parent, name + "Row", labelKey);
    Engine::Dropdown* dropdown = MenuWidgets::CreateMenuDropdown(row, name, kRowWidth - kLabelWidth - 24.0f, options);
    TranslateOptions(dropdown);
    return dropdown;
}

Engine::Toggle* CreateToggle(Engine::Transform* parent, const std::string& name, const std::string& labelKey,
                             bool isOn) {
    // Here the builder adds the "##" prefix to the key itself, and the label made from it is
    // passed to Translate below.
    Engine::Toggle* toggle = Engine::Ui::CreateToggle(parent, name, std::string("##") + labelKey, isOn);
    Engine::RectOf(toggle->gameObject())->sizeDelta = {kRowWidth, 72.0f};
    // The whole row shows the focus, not only the small box: easy to see with keys or a pad.
    if (auto* row = toggle->gameObject()->GetComponent<Engine::Image>()) {
        row->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.55f);
        toggle->targetGraphic = row;
    }
    if (auto* label = toggle->gameObject()->GetComponentInChildren<Engine::Text>(true)) {
        label->fontSize = MenuWidgets::kBodySize;
        MenuWidgets::Translate(label);
    }
    return toggle;
}

void SelectFirst(Engine::GameObject* panel) {
    Engine::EventSystem* events = Engine::EventSystem::current();
    if (!events || !panel) return;
    for (Engine::Selectable* selectable : panel->GetComponentsInChildren<Engine::Selectable>()) {
        // An object whose removal has been requested can still be listed, as with reset and cancel
        // on a first start of the permissions panel, and must not get the focus. Locked controls
        // are passed over too. If nothing is left, the selection stays as it was.
        if (selectable->gameObject()->IsDestroyRequested() || !selectable->IsInteractable()) continue;
        events->SetSelectedGameObject(selectable->gameObject());
        return;
    }
}

Engine::Transform* CreateButtonRow(Engine::Transform* parent, const std::string& name) {
    Engine::GameObject* row = Engine::Ui::CreateObject(parent, name);
    Engine::RectOf(row)->sizeDelta = {kRowWidth, MenuWidgets::kButtonHeight};
    RowLayout(row, Engine::TextAnchor::MiddleCenter, 28.0f);
    return row->transform();
}

}  // namespace Spatium::SettingsWidgets
