/*
 * Joins each view's Build function to its menu type through the shared kTemplate path, so the
 * template and view registrations must be kept in matching pairs: a path given in only one of them
 * leaves the other half unconnected.
 */
#include "ui/profiles/ProfileMenus.h"

#include "engine/core/Templates.h"
#include "ui/menus/MainMenuManager.h"
#include "ui/profiles/AddProfileMenu.h"
#include "ui/profiles/EditProfileMenu.h"
#include "ui/profiles/ProfileMenu.h"

namespace Spatium {

void RegisterProfileMenus() {
    Engine::Templates::Register(ProfileMenu::kTemplate, ProfileMenu::Build);
    Engine::Templates::Register(AddProfileMenu::kTemplate, AddProfileMenu::Build);
    Engine::Templates::Register(EditProfileMenu::kTemplate, EditProfileMenu::Build);
    MainMenuManager::RegisterViewTemplate(MenuType::ProfileView, ProfileMenu::kTemplate);
    MainMenuManager::RegisterViewTemplate(MenuType::AddProfileView, AddProfileMenu::kTemplate);
    MainMenuManager::RegisterViewTemplate(MenuType::EditProfileView, EditProfileMenu::kTemplate);
}

}  // namespace Spatium
