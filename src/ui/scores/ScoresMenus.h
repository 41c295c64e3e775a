#pragma once
// Registers the high-score, statistics and achievements views with the main menu and the
// profile menu.
namespace Spatium {

void RegisterScoresMenus();

}  // namespace Spatium
