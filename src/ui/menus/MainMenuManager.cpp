/*
 * Opens panels for the main-menu scene from a shared table that maps each menu type to a template
 * path, and keeps one manager as the instance others look up. ChangeMenu checks the table, builds
 * the new panel under the manager's transform, then lets the base class hide the replaced menu on
 * its stack. The main view's template has to be registered before Start runs, since Start opens
 * that view; CreateMainMenuInterface registers it first.
 */
#include "ui/menus/MainMenuManager.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/Menu.h"

namespace Spatium {
namespace {

Engine::Handle<MainMenuManager>& InstanceHandle() {
    static Engine::Handle<MainMenuManager> instance;
    return instance;
}

std::map<MenuType, std::string>& ViewTemplates() {
    static std::map<MenuType, std::string> templates;
    return templates;
}

constexpr const char* kDestroyAndroidTag = "DestroyAndroid";

}  // namespace

MainMenuManager* MainMenuManager::Instance() { return InstanceHandle().Get(); }

void MainMenuManager::RegisterViewTemplate(MenuType type, std::string templatePath) {
    ViewTemplates()[type] = std::move(templatePath);
}

// Uses find, so asking about an unknown type adds no entry. A registered path whose template is
// absent also counts as no view.
bool MainMenuManager::HasView(MenuType type) {
    const auto it = ViewTemplates().find(type);
    return it != ViewTemplates().end() && Engine::Templates::Has(it->second);
}

void MainMenuManager::ClearViewTemplates() { ViewTemplates().clear(); }

void MainMenuManager::Awake() {
    // A second manager destroys its own object and leaves the instance alone. Start and OnDestroy
    // compare with this for the same reason: a duplicate neither opens a view nor resets the
    // handle.
    if (InstanceHandle() && InstanceHandle().Get() != this) {
        Engine::GameObject::Destroy(gameObject());
        return;
    }
    InstanceHandle() = this;
}

void MainMenuManager::Start() {
    if (InstanceHandle().Get() == this) ChangeMenu(nullptr, MenuType::MainView);
}

void MainMenuManager::OnDestroy() {
    if (InstanceHandle().Get() == this) InstanceHandle().Reset();
}

Engine::GameObject* MainMenuManager::ChangeMenu(Menu* toBeClosedMenu, MenuType menuToStart) {
    if (!HasView(menuToStart)) return nullptr;
    // The new panel exists before the old one goes, so a failed open never leaves a blank screen;
    // it may take the selection as it is built.
    Engine::GameObject* selected = SelectionIn(toBeClosedMenu);
    // Indexing cannot insert an empty path here, because HasView has already found the entry.
    Engine::GameObject* panel = Engine::Templates::Instantiate(ViewTemplates()[menuToStart], transform());
    if (!panel) return nullptr;
    CloseAndSaveMenu(toBeClosedMenu, selected);
    if (menuToStart == MenuType::SettingsView) {
        // Looks at the panel's direct children only; a tagged object deeper down stays.
        for (Engine::Transform* child : panel->transform()->children()) {
            if (child->gameObject()->CompareTag(kDestroyAndroidTag)) Engine::GameObject::Destroy(child->gameObject());
        }
    }
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(Engine::RectOf(panel));
    return panel;
}

Engine::GameObject* CreateMainMenuInterface() {
    RegisterMainViewTemplate();
    Engine::GameObject* canvas = Engine::Ui::CreateCanvas("MainMenuCanvas");
    Engine::GameObject* managerObject = Engine::Ui::CreateObject(canvas->transform(), "MainMenuManager");
    Engine::RectOf(managerObject)->Stretch();
    // The background every panel sits on; the shown panel decides its picture.
    Engine::Image* background =
        Engine::Ui::CreatePanel(managerObject->transform(), "Background", {0.13f, 0.20f, 0.32f, 1.0f});
    background->cornerRadius = 0.0f;
    background->raycastTarget = false;
    Engine::RectOf(background->gameObject())->Stretch();
    // The background is already a child when the manager opens its first panel; Menu::OnEnable
    // looks for it among the panel's siblings.
    managerObject->AddComponent<MainMenuManager>();
    Engine::Ui::EnsureEventSystem();
    return canvas;
}

}  // namespace Spatium
