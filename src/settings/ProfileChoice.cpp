/*
 * Works through early returns, so at most one outcome takes effect, and calling it again once a
 * profile is current changes nothing.
 */
#include "settings/ProfileChoice.h"

#include "core/persistence/PersistenceManager.h"
#include "core/startup/GameManager.h"

namespace Spatium {

void ChooseProfileOrCreation() {
    PersistenceManager* persistence = PersistenceManager::Instance();
    if (!persistence || persistence->CurrentProfile()) return;
    const ProfileTable& profiles = persistence->Profiles();
    if (!profiles.empty()) {
        // Only a raw pointer is handed over; the table's entry still owns the profile.
        persistence->SetCurrentProfile(profiles.begin()->get());
        return;
    }
    if (GameManager* gameManager = GameManager::Instance()) {
        gameManager->SetFirstProfileCreation(true);
        gameManager->SetMenuToOpenInMainMenu(MenuType::AddProfileView);
    }
}

}  // namespace Spatium
