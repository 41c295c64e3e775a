/*
 * Keeps replaced menus on a stack and brings them back, together with the widget that was selected
 * in them. Opening a menu pushes and hides the old one; going back pops the latest live entry,
 * shows it, restores its selection and then destroys the menu being left. Entries are handles, so
 * a menu destroyed while hidden is passed over.
 */
#include "ui/menus/MenuManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/RectTransform.h"
#include "ui/menus/IngameMenuManager.h"
#include "ui/menus/MainMenuManager.h"
#include "ui/menus/Menu.h"

namespace Spatium {

MenuManager* MenuManager::Active() {
    if (MainMenuManager* main = MainMenuManager::Instance()) return main;
    return IngameMenuManager::Instance();
}

Engine::GameObject* MenuManager::SelectionIn(const Menu* menu) {
    Engine::EventSystem* events = Engine::EventSystem::current();
    Engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    return menu && selected && selected->transform()->IsChildOf(menu->transform()) ? selected : nullptr;
}

void MenuManager::CloseAndSaveMenu(Menu* toBeClosedMenu, Engine::GameObject* selected) {
    if (!toBeClosedMenu) return;
    // Read before the menu is hidden below, while its widget can still be the current selection.
    if (!selected) selected = SelectionIn(toBeClosedMenu);
    closedMenus_.push_back({toBeClosedMenu, selected});
    toBeClosedMenu->gameObject()->SetActive(false);
}

std::size_t MenuManager::ClosedMenuCount() const {
    std::size_t count = 0;
    // Destroyed menus stay in the stack until popped but are not counted: three entries with one
    // destroyed give 2.
    for (const auto& closed : closedMenus_) count += closed.menu ? 1 : 0;
    return count;
}

Menu* MenuManager::PopAndShow() {
    // A menu destroyed while hidden (its scene went) is skipped rather than shown.
    while (!closedMenus_.empty()) {
        // A copy, since pop_back ends the life of the element a reference would point to.
        const ClosedMenu closed = closedMenus_.back();
        closedMenus_.pop_back();
        Menu* previous = closed.menu.Get();
        if (!previous) continue;
        previous->gameObject()->SetActive(true);
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(Engine::RectOf(previous->gameObject()));
        // Unless the menu chose a widget of its own as it was shown.
        auto* widget = closed.selected ? closed.selected->GetComponent<Engine::Selectable>() : nullptr;
        Engine::EventSystem* events = Engine::EventSystem::current();
        if (widget && widget->IsUsable() && events && !SelectionIn(previous)) {
            events->SetSelectedGameObject(closed.selected.Get());
        }
        return previous;
    }
    return nullptr;
}

void MenuManager::BackToPreviousMenu(Menu* toBeClosedMenu) {
    // With nothing to go back to, the current menu stays open, so the player is not left without
    // one.
    if (!PopAndShow()) return;
    if (toBeClosedMenu) Engine::GameObject::Destroy(toBeClosedMenu->gameObject());
}

Menu* MenuManager::GetPreviousMenu() const {
    // Searches from the top as PopAndShow does, but removes nothing.
    for (auto it = closedMenus_.rbegin(); it != closedMenus_.rend(); ++it) {
        if (Menu* menu = it->menu.Get()) return menu;
    }
    return nullptr;
}

}  // namespace Spatium
