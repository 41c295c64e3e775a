/*
 * Copies three flags out of the live settings at each call, so a change made there later shows
 * only in a new read.
 */
#include "adaptivity_service/UploadPermissions.h"

#include "core/persistence/PersistenceManager.h"

namespace Spatium {

UploadPermissions PermissionsOfProfileStore() {
    const PersistenceManager* profiles = PersistenceManager::Instance();
    if (!profiles) return {};
    const GameSettings& settings = profiles->Settings();
    return {settings.IsDbSavingAllowed, settings.IsDbSavingAllowedViaWifiOnly, settings.HasAskedForPermissions};
}

}  // namespace Spatium
