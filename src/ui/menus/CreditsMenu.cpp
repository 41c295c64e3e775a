/*
 * Builds the credits panel in code and registers the builder as a template under the credits
 * view's menu type. The panel is a title, a text and a back button, whose click goes to the
 * CreditsMenu on the same object.
 */
#include "ui/menus/CreditsMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/menus/MainMenuManager.h"
#include "ui/menus/MenuWidgets.h"

namespace Spatium {
namespace {

Engine::GameObject* BuildCreditsView(Engine::Transform* parent) {
    Engine::Image* panel = MenuWidgets::CreateMenuPanel(parent, "CreditsView", 1100.0f, 760.0f);
    Engine::GameObject* view = panel->gameObject();
    Engine::Text* title = MenuWidgets::CreateLabel(view->transform(), "Title", "creditsMenu_Title", MenuWidgets::kTitleSize);
    title->bold = true;
    Engine::RectOf(title->gameObject())->sizeDelta = {1000.0f, 90.0f};
    Engine::Text* text = MenuWidgets::CreateLabel(view->transform(), "Text", "creditsMenu_Text", MenuWidgets::kBodySize,
                                                  Engine::TextAnchor::UpperCenter);
    Engine::RectOf(text->gameObject())->sizeDelta = {1000.0f, 420.0f};
    Engine::Button* back = MenuWidgets::CreateMenuButton(view->transform(), "Back", "standard_Back");
    Engine::Handle<Engine::GameObject> handle = view;
    // The menu component is added only further down, so the listener holds the view's handle and
    // looks the menu up at the click.
    back->onClick.AddListener([handle] {
        if (!handle) return;
        if (auto* menu = handle->GetComponent<CreditsMenu>()) menu->BackToPreviousMenu();
    });
    view->AddComponent<CreditsMenu>();
    // Gives keyboard and controller players a selected button from the start.
    back->Select();
    return view;
}

}  // namespace

void RegisterCreditsViewTemplate() {
    // A template already registered under this name is kept, which also makes repeated calls
    // harmless.
    if (!Engine::Templates::Has(CreditsMenu::kTemplate)) {
        Engine::Templates::Register(CreditsMenu::kTemplate, BuildCreditsView);
    }
    MainMenuManager::RegisterViewTemplate(MenuType::CreditsView, CreditsMenu::kTemplate);
}

}  // namespace Spatium
