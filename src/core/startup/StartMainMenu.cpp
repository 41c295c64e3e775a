/*
 * Loads the main menu from Start through the current world, which must exist by then.
 */
#include "core/startup/StartMainMenu.h"

#include "core/startup/SceneNames.h"
#include "engine/core/World.h"

namespace Spatium {

void StartMainMenu::Start() { Engine::World::Current()->LoadScene(kMainMenuScene); }

}  // namespace Spatium
