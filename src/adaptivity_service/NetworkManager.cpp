/*
 * Combines the user's upload permissions, the kind of network and the last connection test into
 * the answers the upload loop asks for. CheckApiConnection stores the outcome and time of a test,
 * which IsSavingPossible and HasExceededLastAvailabilityCheck read later.
 */
#include "adaptivity_service/NetworkManager.h"

#include <memory>

#include "adaptivity_service/DataHandler.h"
#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"

namespace Spatium {

NetworkManager::~NetworkManager() {
    if (instance_ == this) instance_ = nullptr;
}

void NetworkManager::Awake() {
    if (instance_ && instance_ != this) {
        DestroySelf();
        return;
    }
    instance_ = this;
}

void NetworkManager::OnDestroy() {
    // Only the registered component clears the pointer; a second one being removed leaves it
    // alone.
    if (instance_ == this) instance_ = nullptr;
}

bool NetworkManager::HasWifiOrLanConnection() const {
    return localNetwork_ ? localNetwork_() : Engine::AppServices::IsLocalNetworkReachable();
}

bool NetworkManager::IsSavingAllowedWithCurrentConnection() const {
    const UploadPermissions permissions = Permissions();
    return permissions.isDbSavingAllowed && (!permissions.isDbSavingAllowedViaWifiOnly || HasWifiOrLanConnection());
}

bool NetworkManager::HasExceededLastAvailabilityCheck(double valueInMinutes) const {
    // The minimum stands for no completed test; subtracting it from the current time would
    // overflow.
    if (availabilityLastCheckedAt_ == TimePoint::min()) return true;
    // Compared in minutes as doubles: adding a large limit to the time point could overflow.
    const double elapsedMinutes = std::chrono::duration<double, std::ratio<60>>(Now() - availabilityLastCheckedAt_).count();
    return elapsedMinutes > valueInMinutes;
}

Engine::Routine NetworkManager::CheckApiConnection() {
    // Cleared first and set last, so whoever polls ApiConnectionChecked() during the test sees
    // true only once the outcome and the time are stored.
    apiConnectionChecked_ = false;
    auto available = std::make_shared<bool>(false);
    if (DataHandler* handler = DataHandler::Instance()) {
        co_await handler->IsApiConnectionAvailable(available);
    } else {
        Engine::Log::Warning("No DataHandler to test the connection with");
    }
    apiConnectionAvailable = *available;
    Engine::Log::Info(std::string("Verbindungstest ") + (*available ? "erfolgreich" : "nicht erfolgreich") + "!");
    availabilityLastCheckedAt_ = Now();
    apiConnectionChecked_ = true;
}

}  // namespace Spatium
