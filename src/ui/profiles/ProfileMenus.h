#pragma once
// Registers the profile view, the add-profile view and the rename view as templates and tells
// the main menu's manager which menu type each one opens.
namespace Spatium {

void RegisterProfileMenus();

}  // namespace Spatium
