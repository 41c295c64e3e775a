#include "ui/menus/MenuWidgets.h"

#include "core/language/TranslateText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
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
    Engine::RectOf(button->gameObject())->sizeDelta = {width, kButtonHeight};
    auto* element = button->gameObject()->AddComponent<Engine::LayoutElement>();
    element->preferredWidth = width;
    element->preferredHeight = kButtonHeight;
    if (auto* label = button->gameObject()->GetComponentInChildren<Engine::Text>()) {
        label->fontSize = kBodySize;
        Translate(label);
    }
    return button;
}

Engine::Image* CreateMenuPanel(Engine::Transform* parent, const std::string& name, float width, float height) {
    Engine::Image* panel = Engine::Ui::CreatePanel(parent, name, Engine::Ui::DefaultStyle().panel);
    panel->cornerRadius = 24.0f;
    Engine::RectOf(panel->gameObject())->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {width, height});
    auto* layout = panel->gameObject()->AddComponent<Engine::VerticalLayoutGroup>();
    layout->padding = {48.0f, 48.0f, 40.0f, 40.0f};
    layout->spacing = 20.0f;
    layout->childAlignment = Engine::TextAnchor::UpperCenter;
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    return panel;
}

namespace {

Engine::GameObject* BuildBaseCanvas(Engine::Transform* parent) {
    // Above every menu; with its own selection system, since the menu's is switched off meanwhile.
    Engine::GameObject* canvas = Engine::Ui::CreateCanvas("BaseCanvas", 100);
    if (parent) canvas->transform()->SetParent(parent, false);
    Engine::Image* shade = Engine::Ui::CreatePanel(canvas->transform(), "Shade", {0.02f, 0.04f, 0.08f, 0.6f});
    shade->cornerRadius = 0.0f;
    Engine::RectOf(shade->gameObject())->Stretch();
    Engine::GameObject* events = Engine::Ui::CreateEventSystem();
    events->transform()->SetParent(canvas->transform(), false);
    return canvas;
}

Engine::GameObject* BuildPopup(Engine::Transform* parent, const char* name, bool twoOptions) {
    Engine::Image* panel = CreateMenuPanel(parent, name, 1000.0f, 520.0f);
    Engine::GameObject* popup = panel->gameObject();
    popup->AddComponent<ConfirmationDialog>();
    // The first text is the popup's own heading decoration; the ones after it are filled in.
    Engine::Ui::CreateText(popup->transform(), "Decoration", "", 8.0f);
    Engine::Text* upper = Engine::Ui::CreateText(popup->transform(), "UpperText", "", kTitleSize,
                                                 Engine::TextAnchor::MiddleCenter);
    upper->bold = true;
    Engine::RectOf(upper->gameObject())->sizeDelta = {900.0f, 90.0f};
    Engine::Text* lower = Engine::Ui::CreateText(popup->transform(), "LowerText", "", kBodySize,
                                                 Engine::TextAnchor::UpperCenter);
    Engine::RectOf(lower->gameObject())->sizeDelta = {900.0f, 170.0f};
    Engine::GameObject* row = Engine::Ui::CreateObject(popup->transform(), "Buttons");
    Engine::RectOf(row)->sizeDelta = {900.0f, kButtonHeight};
    auto* layout = row->AddComponent<Engine::HorizontalLayoutGroup>();
    layout->spacing = 40.0f;
    layout->childAlignment = Engine::TextAnchor::MiddleCenter;
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    const float width = twoOptions ? 380.0f : 480.0f;
    Engine::Button* first = Engine::Ui::CreateButton(row->transform(), twoOptions ? "Cancel" : "Confirm", "");
    Engine::RectOf(first->gameObject())->sizeDelta = {width, kButtonHeight};
    if (twoOptions) {
        Engine::Button* second = Engine::Ui::CreateButton(row->transform(), "Confirm", "");
        Engine::RectOf(second->gameObject())->sizeDelta = {width, kButtonHeight};
    }
    return popup;
}

}  // namespace

void RegisterPopupTemplates() {
    if (Engine::Templates::Has(Menu::kBaseCanvasTemplate)) return;
    Engine::Templates::Register(Menu::kBaseCanvasTemplate, BuildBaseCanvas);
    Engine::Templates::Register(Menu::kOneOptionPopupTemplate,
                                [](Engine::Transform* parent) { return BuildPopup(parent, "OneOptionPopup", false); });
    Engine::Templates::Register(Menu::kTwoOptionsPopupTemplate,
                                [](Engine::Transform* parent) { return BuildPopup(parent, "TwoOptionsPopup", true); });
}

}  // namespace Spatium::MenuWidgets
