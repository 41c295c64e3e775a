#pragma once
// Registers the settings panels and the about view as templates and tells the menu managers
// which menu type each one opens: the main menu gets all of them, game scenes the settings view
// and the audio, language and permissions panels.
namespace Spatium {

void RegisterSettingsMenus();

}  // namespace Spatium
