#pragma once
// Puts the adaptivity service's shared components on the object that carries the shared managers
// (the persistent object of the main menu), after the profile store.
#include "engine/core/GameObject.h"

namespace Spatium {

// Adds DataHandler, NetworkManager and PersistenceAdaptivityManager (each removes itself again when
// an instance already exists) and routes the adaptivity engine's debug lines to the developer log.
void AddAdaptivityServices(Engine::GameObject& managers);

}  // namespace Spatium
