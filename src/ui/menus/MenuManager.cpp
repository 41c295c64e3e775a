#include "ui/menus/MenuManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/menus/IngameMenuManager.h"
#include "ui/menus/MainMenuManager.h"
#include "ui/menus/Menu.h"

namespace Spatium {

MenuManager* MenuManager::Active() {
    if (MainMenuManager* main = MainMenuManager::Instance()) return main;
    return IngameMenuManager::Instance();
}

void MenuManager::CloseAndSaveMenu(Menu* toBeClosedMenu) {
    if (!toBeClosedMenu) return;
    closedMenus_.emplace_back(toBeClosedMenu);
    toBeClosedMenu->gameObject()->SetActive(false);
}

std::size_t MenuManager::ClosedMenuCount() const {
    std::size_t count = 0;
    for (const auto& menu : closedMenus_) count += menu ? 1 : 0;
    return count;
}

Menu* MenuManager::PopAndShow() {
    // A menu destroyed while hidden (its scene went) is skipped rather than shown.
    while (!closedMenus_.empty()) {
        Menu* previous = closedMenus_.back().Get();
        closedMenus_.pop_back();
        if (!previous) continue;
        previous->gameObject()->SetActive(true);
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(Engine::RectOf(previous->gameObject()));
        return previous;
    }
    return nullptr;
}

void MenuManager::BackToPreviousMenu(Menu* toBeClosedMenu) {
    if (!PopAndShow()) return;
    if (toBeClosedMenu) Engine::GameObject::Destroy(toBeClosedMenu->gameObject());
}

Menu* MenuManager::GetPreviousMenu() const {
    for (auto it = closedMenus_.rbegin(); it != closedMenus_.rend(); ++it) {
        if (Menu* menu = it->Get()) return menu;
    }
    return nullptr;
}

}  // namespace Spatium
