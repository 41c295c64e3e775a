/*
 * Sends the adaptivity debug lines to the engine log, then adds the three service components; the
 * sink is set first so that lines written while the components are added also reach the log.
 */
#include "adaptivity_service/AdaptivityServices.h"

#include "adaptivity/DebugLog.h"
#include "adaptivity_service/DataHandler.h"
#include "adaptivity_service/NetworkManager.h"
#include "adaptivity_service/PersistenceAdaptivityManager.h"
#include "engine/core/Log.h"

namespace Spatium {

void AddAdaptivityServices(Engine::GameObject& managers) {
    Tarvex::DebugLog::SetSink([](std::string_view line) { Engine::Log::Info(line); });
    managers.AddComponent<DataHandler>();
    managers.AddComponent<NetworkManager>();
    managers.AddComponent<PersistenceAdaptivityManager>();
}

}  // namespace Spatium
