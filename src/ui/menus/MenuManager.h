#pragma once
// Base of the two menu managers: the stack of menus that were replaced, most recent on top.
#include <vector>

#include "core/startup/MenuType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class GameObject;
}

namespace Spatium {

class Menu;

class MenuManager : public Engine::Component {
public:
    // The main menu's manager when there is one, else the game scene's; nullptr without either.
    static MenuManager* Active();

    // Opens the panel of `menuToStart`, hiding `toBeClosedMenu` on the stack. Returns the new
    // panel's object, or nullptr when this manager has no panel for the type.
    virtual Engine::GameObject* ChangeMenu(Menu* toBeClosedMenu, MenuType menuToStart) = 0;
    virtual void BackToPreviousMenu(Menu* toBeClosedMenu);
    virtual Menu* GetPreviousMenu() const;

    // Pushes the menu on the stack and hides it, with the widget selected in it (`selected`, when
    // the new panel has already taken the selection; else the current one, if it lies in the menu).
    void CloseAndSaveMenu(Menu* toBeClosedMenu, Engine::GameObject* selected = nullptr);
    // The selected widget when it lies in `menu`; nullptr otherwise.
    static Engine::GameObject* SelectionIn(const Menu* menu);
    std::size_t ClosedMenuCount() const;

protected:
    // Pops the most recent live menu and shows it again; nullptr when the stack is empty.
    Menu* PopAndShow();

    // Each hidden menu with the widget that was selected in it, so that going back puts the
    // keyboard and pad selection where the player left it.
    struct ClosedMenu {
        Engine::Handle<Menu> menu;
        Engine::Handle<Engine::GameObject> selected;
    };
    std::vector<ClosedMenu> closedMenus_;
};

}  // namespace Spatium
