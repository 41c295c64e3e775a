/*
 * Builds the menus' widgets from the toolkit's factory functions with shared sizes, and registers
 * the builders of the popups. Labels and buttons start out with the marker and a language key as
 * their text, then get a TranslateText component that reads and rewrites it. Popup texts are left
 * empty here and filled by position in Menu.cpp, so the order in which BuildPopup creates them is
 * part of the contract. The ConfirmationDialog on a popup carries the result that the menu's
 * dialog routine waits for.
 */
#include "ui/menus/MenuWidgets.h"

#include "core/language/TranslateText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "ui/menus/ConfirmationDialog.h"
#include "ui/menus/Menu.h"

namespace Spatium::MenuWidgets {
namespace {

Engine::Handle<Engine::Text> Bind(Engine::Text* text) { return text; }

}  // namespace

// TranslateText reaches the text only through these two functions. They hold a handle instead of
// the raw pointer, so once the text is gone a read gives an empty string and a write does nothing.
// The text itself must not be null when this is called.
void Translate(Engine::Text* text) {
    Engine::Handle<Engine::Text> handle = Bind(text);
    TextAccess access;
    access.get = [handle] { return handle ? handle->text : std::string(); };
    access.set = [handle](const std::string& value) {
        if (handle) handle->text = value;
    };
    text->gameObject()->AddComponent<TranslateText>(std::move(access));
}

Engine::Text* CreateLabel(Engine::Transform* parent, const std::string& name, const std::string& key, float fontSize,
                          Engine::TextAnchor alignment) {
    Engine::Text* text = Engine::Ui::CreateText(parent, name, TranslateText::kMarker + key, fontSize, alignment);
    Translate(text);
    return text;
}

Engine::Button* CreateMenuButton(Engine::Transform* parent, const std::string& name, const std::string& key,
                                 float width) {
    Engine::Button* button = Engine::Ui::CreateButton(parent, name, TranslateText::kMarker + key);
    // The size is given twice: sizeDelta counts under a layout group that leaves child sizes
    // alone, as in CreateMenuPanel, and the preferred size under one that controls them.
    Engine::RectOf(button->gameObject())->sizeDelta = {width, kButtonHeight};
    auto* element = button->gameObject()->AddComponent<Engine::LayoutElement>();
    element->preferredWidth = width;
    element->preferredHeight = kButtonHeight;
    if (auto* label = button->gameObject()->GetComponentInChildren<Engine::Text>(true)) {
        label->fontSize = kBodySize;
        Translate(label);
    }
    return button;
}

Engine::Dropdown* CreateMenuDropdown(Engine::Transform* parent, const std::string& name, float width,
                                     const std::vector<std::string>& options) {
    constexpr float kFieldHeight = 72.0f;
    Engine::Dropdown* dropdown = Engine::Ui::CreateDropdown(parent, name, options);
    Engine::RectOf(dropdown->gameObject())->sizeDelta = {width, kFieldHeight};
    dropdown->itemHeight = kFieldHeight;
    if (auto* caption = dropdown->captionText.Get()) caption->fontSize = kBodySize;
    return dropdown;
}

Engine::Image* CreateMenuPanel(Engine::Transform* parent, const std::string& name, float width, float height) {
    Engine::Image* panel = Engine::Ui::CreatePanel(parent, name, Engine::Ui::DefaultStyle().panel);
    panel->cornerRadius = 24.0f;
    Engine::RectOf(panel->gameObject())->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {width, height});
    auto* layout = panel->gameObject()->AddComponent<Engine::VerticalLayoutGroup>();
    layout->padding = {48.0f, 48.0f, 40.0f, 40.0f};
    layout->spacing = 20.0f;
    layout->childAlignment = Engine::TextAnchor::UpperCenter;
    // The group only positions its children; each keeps the size from its own rect, which is what
    // FitPanelHeight adds up.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    return panel;
}

// Sums the padding, the heights of the children that count and the gaps between them. Three shown
// buttons of 88 with a spacing of 20 add 264 + 40 = 304 to the padding. A null panel, or one
// without a vertical layout, is left as it is.
void FitPanelHeight(Engine::GameObject* panel) {
    auto* layout = panel ? panel->GetComponent<Engine::VerticalLayoutGroup>() : nullptr;
    if (!layout) return;
    float height = layout->padding.top + layout->padding.bottom;
    int shown = 0;
    for (Engine::Transform* child : panel->transform()->children()) {
        Engine::GameObject* object = child->gameObject();
        // An object whose destruction has been requested can still be among the children, so it is
        // left out explicitly.
        if (!object->activeSelf() || object->IsDestroyRequested()) continue;
        const auto* element = object->GetComponent<Engine::LayoutElement>();
        if (element && element->ignoreLayout) continue;
        height += Engine::RectOf(object)->rect().height;
        ++shown;
    }
    // Gaps lie between children, one fewer than their number; without the check an empty panel
    // would lose one spacing.
    if (shown > 1) height += layout->spacing * static_cast<float>(shown - 1);
    Engine::RectOf(panel)->sizeDelta.y = height;
}

namespace {

Engine::GameObject* BuildBaseCanvas(Engine::Transform* parent) {
    // Above every menu; with its own selection system, since the menu's is switched off meanwhile.
    Engine::GameObject* canvas = Engine::Ui::CreateCanvas("BaseCanvas", 100);
    if (parent) canvas->transform()->SetParent(parent, false);
    // Dims the menu beneath, so the popup is plainly what wants an answer.
    Engine::Image* shade = Engine::Ui::CreatePanel(canvas->transform(), "Shade", {0.02f, 0.04f, 0.08f, 0.72f});
    shade->cornerRadius = 0.0f;
    Engine::RectOf(shade->gameObject())->Stretch();
    // Placed under the canvas because the dialog routine silences every selection system outside
    // it, and so that it goes when the canvas is destroyed.
    Engine::GameObject* events = Engine::Ui::CreateEventSystem();
    events->transform()->SetParent(canvas->transform(), false);
    return canvas;
}

constexpr float kPopupWidth = 1000.0f;
// Leaves 60 on either side of the 1000 wide panel, matching the padding of 60 set in BuildPopup;
// change them together.
constexpr float kPopupTextWidth = 880.0f;

Engine::Text* CreatePopupText(Engine::Transform* parent, const char* name, float size) {
    Engine::Text* text = Engine::Ui::CreateText(parent, name, "", size, Engine::TextAnchor::UpperCenter);
    // The height is one line with some room, for example 34 * 1.2 = 40.8 for body text. In a popup
    // the layout then replaces it with the height the text needs.
    Engine::RectOf(text->gameObject())->sizeDelta = {kPopupTextWidth, size * 1.2f};
    return text;
}

Engine::GameObject* BuildPopup(Engine::Transform* parent, const char* name, bool twoOptions) {
    // The height of 400 is provisional; the ContentSizeFitter added below sets the real one.
    Engine::Image* panel = CreateMenuPanel(parent, name, kPopupWidth, 400.0f);
    // Opaque, so the menu beneath cannot show through the popup's text.
    panel->color.a = 1.0f;
    Engine::GameObject* popup = panel->gameObject();
    popup->AddComponent<ConfirmationDialog>();
    // The panel grows with its texts (each as high as its wrapped lines), buttons at its foot.
    auto* layout = popup->GetComponent<Engine::VerticalLayoutGroup>();
    layout->padding = {60.0f, 60.0f, 48.0f, 48.0f};
    layout->spacing = 28.0f;
    // Switched on here, unlike in a plain menu panel, so that wrapped texts get their full height.
    // It is also why the button row needs a preferred height of its own.
    layout->childControlHeight = true;
    popup->AddComponent<Engine::ContentSizeFitter>()->verticalFit = Engine::FitMode::PreferredSize;
    // The first text is the popup's own heading decoration (outside the layout); the ones after
    // it are filled in.
    Engine::Text* decoration = Engine::Ui::CreateText(popup->transform(), "Decoration", "", 8.0f);
    // Without this the decoration would take up height and a gap of 28 above the heading.
    decoration->gameObject()->AddComponent<Engine::LayoutElement>()->ignoreLayout = true;
    CreatePopupText(popup->transform(), "UpperText", kTitleSize)->bold = true;
    CreatePopupText(popup->transform(), "LowerText", kBodySize);
    Engine::GameObject* row = Engine::Ui::CreateObject(popup->transform(), "Buttons");
    Engine::RectOf(row)->sizeDelta = {kPopupTextWidth, kButtonHeight};
    auto* rowLayout = row->AddComponent<Engine::HorizontalLayoutGroup>();
    rowLayout->spacing = 40.0f;
    rowLayout->childAlignment = Engine::TextAnchor::MiddleCenter;
    rowLayout->childControlWidth = false;
    rowLayout->childControlHeight = false;
    rowLayout->childForceExpandWidth = false;
    rowLayout->childForceExpandHeight = false;
    row->AddComponent<Engine::LayoutElement>()->preferredHeight = kButtonHeight;
    // Two buttons and their gap take 380 * 2 + 40 = 800, which fits the row's 880; a single button
    // can be wider.
    const float width = twoOptions ? 380.0f : 480.0f;
    auto addButton = [&](const char* buttonName) {
        Engine::Button* button = Engine::Ui::CreateButton(row->transform(), buttonName, "");
        Engine::RectOf(button->gameObject())->sizeDelta = {width, kButtonHeight};
        // No translation is added yet, as the label has no key; FillPopupTexts writes the key
        // first and then adds it.
        if (auto* label = button->gameObject()->GetComponentInChildren<Engine::Text>(true)) label->fontSize = kBodySize;
    };
    // Cancel comes first because the keys arrive as cancel, then confirm. It is also the button
    // ShowConfirmationDialog selects at the start, unless the popup's selection system already
    // names another.
    addButton(twoOptions ? "Cancel" : "Confirm");
    if (twoOptions) addButton("Confirm");
    return popup;
}

}  // namespace

void RegisterPopupTemplates() {
    // The base canvas stands for all three templates, so they have to be registered together.
    if (Engine::Templates::Has(Menu::kBaseCanvasTemplate)) return;
    Engine::Templates::Register(Menu::kBaseCanvasTemplate, BuildBaseCanvas);
    Engine::Templates::Register(Menu::kOneOptionPopupTemplate,
                                [](Engine::Transform* parent) { return BuildPopup(parent, "OneOptionPopup", false); });
    Engine::Templates::Register(Menu::kTwoOptionsPopupTemplate,
                                [](Engine::Transform* parent) { return BuildPopup(parent, "TwoOptionsPopup", true); });
}

}  // namespace Spatium::MenuWidgets
