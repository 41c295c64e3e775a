/*
 * Answers the start-up questions from the persistence manager at each call and caches nothing, so
 * later changes there show at once.
 */
#include "core/startup/PersistenceStartupServices.h"

#include "core/persistence/PersistenceManager.h"

namespace Spatium {

bool PersistenceStartupServices::HasAskedForPermissions() const {
    return persistence_.Settings().HasAskedForPermissions;
}

bool PersistenceStartupServices::HasCurrentProfile() const { return persistence_.CurrentProfile() != nullptr; }

bool PersistenceStartupServices::HasAnyProfile() const { return !persistence_.Profiles().empty(); }

void PersistenceStartupServices::SelectFirstProfile() {
    // An empty table has no first entry to dereference, so nothing is selected then.
    if (!persistence_.Profiles().empty()) persistence_.SetCurrentProfile(persistence_.Profiles().begin()->get());
}

}  // namespace Spatium
