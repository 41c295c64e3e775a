/*
 * Builds a panel whose entry buttons come from the kEntries table, filtered by what the active
 * menu manager can open. Build walks the table twice with the same CanOpen test, first to count
 * the rows for the panel height, then to create the buttons, so the two passes have to agree. The
 * managers must know their panels before that, since an entry that fails the test gets no button.
 */
#include "settings/SettingsMenu.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/menus/IngameMenuManager.h"
#include "ui/menus/MainMenuManager.h"
#include "settings/SettingsWidgets.h"
#include "ui/menus/MenuWidgets.h"

namespace Spatium {
namespace {

struct Entry {
    MenuType type;
    const char* name;
    const char* key;
};

constexpr Entry kEntries[] = {
    {MenuType::AudioSettingsView, "AudioButton", "settingsMenu_Audio"},
    {MenuType::DisplaySettingsView, "DisplayButton", "settingsMenu_Display"},
    {MenuType::ControlsSettingsView, "ControlsButton", "settingsMenu_Controls"},
    {MenuType::LanguageSettingsView, "LanguageButton", "settingsMenu_Language"},
    {MenuType::PermissionsSettingsView, "PermissionsButton", "settingsMenu_Permissions"},
};

}  // namespace

bool SettingsMenu::CanOpen(MenuType type) {
    // The main menu manager decides alone whenever it exists; the in-game manager is asked only
    // without it. With neither, no type can be opened and the view shows just the back button.
    if (MainMenuManager::Instance()) return MainMenuManager::HasView(type);
    if (IngameMenuManager::Instance()) return IngameMenuManager::HasPanel(type);
    return false;
}

Engine::GameObject* SettingsMenu::Build(Engine::Transform* parent) {
    int shown = 0;
    for (const Entry& entry : kEntries) shown += CanOpen(entry.type) ? 1 : 0;
    // The added one is the back button. With three entries shown, the height is 260 plus four
    // times the button height and its 20 units of gap.
    const float height = 260.0f + (shown + 1) * (MenuWidgets::kButtonHeight + 20.0f);
    Engine::Image* panel = MenuWidgets::CreateMenuPanel(parent, "SettingsView", 760.0f, height);
    Engine::GameObject* view = panel->gameObject();
    Engine::Text* title =
        MenuWidgets::CreateLabel(view->transform(), "Title", "settingsMenu_Title", MenuWidgets::kTitleSize);
    title->bold = true;
    Engine::RectOf(title->gameObject())->sizeDelta = {660.0f, 110.0f};

    Engine::Handle<Engine::GameObject> handle(view);
    // The menu component is added only at the end of Build, so the listeners hold the view and
    // look the component up when clicked. If the view is gone, the result is nullptr and the click
    // is ignored.
    auto menuOf = [](const Engine::Handle<Engine::GameObject>& object) {
        return object ? object->GetComponent<SettingsMenu>() : nullptr;
    };
    for (const Entry& entry : kEntries) {
        if (!CanOpen(entry.type)) continue;
        Engine::Button* button = MenuWidgets::CreateMenuButton(view->transform(), entry.name, entry.key);
        const MenuType type = entry.type;
        button->onClick.AddListener([handle, type, menuOf] {
            if (SettingsMenu* menu = menuOf(handle)) menu->ChangeMenu(type);
        });
    }
    Engine::GameObject* spacer = Engine::GameObject::Create("Spacer", view->transform());
    Engine::RectOf(spacer)->sizeDelta = {10.0f, 20.0f};
    Engine::Button* back = MenuWidgets::CreateMenuButton(view->transform(), "BackButton", "standard_Back");
    back->onClick.AddListener([handle, menuOf] {
        if (SettingsMenu* menu = menuOf(handle)) menu->BackToPreviousMenu();
    });
    view->AddComponent<SettingsMenu>();
    return view;
}

void SettingsMenu::OnShown() { SettingsWidgets::SelectFirst(gameObject()); }

}  // namespace Spatium
