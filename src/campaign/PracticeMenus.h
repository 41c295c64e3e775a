#pragma once
// Registers the practice view, the level list, the difficulty selection and the score-row
// templates, and tells the main menu's manager which menu type each view opens.
namespace Spatium {

void RegisterPracticeMenus();

}  // namespace Spatium
