#pragma once
// Decides whether sessions may and can be uploaded, and tests the connection to the web service.
// One shared component (Instance); a second one removes itself.
#include <chrono>
#include <functional>

#include "adaptivity_service/UploadPermissions.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Spatium {

class NetworkManager : public Engine::Component {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Clock = std::function<TimePoint()>;

    static NetworkManager* Instance() { return instance_; }

    // A world torn down without OnDestroy still must not leave Instance dangling.
    ~NetworkManager() override;

    void Awake() override;
    void OnDestroy() override;

    // Where the permissions come from; the profile store's settings by default.
    void SetPermissionSource(UploadPermissionSource source) { permissions_ = std::move(source); }
    UploadPermissions Permissions() const { return ReadPermissions(permissions_); }
    // Whether the device is on a local-area network; the platform's answer by default.
    void SetLocalNetworkProbe(std::function<bool()> probe) { localNetwork_ = std::move(probe); }
    // "Now" in UTC; the system clock by default.
    void SetClock(Clock clock) { clock_ = std::move(clock); }
    TimePoint Now() const { return clock_ ? clock_() : std::chrono::system_clock::now(); }

    bool IsDbSavingAllowed() const { return Permissions().isDbSavingAllowed; }
    bool IsDbSavingAllowedViaWifiOnly() const { return Permissions().isDbSavingAllowedViaWifiOnly; }
    bool HasWifiOrLanConnection() const;
    bool HasApiConnection() const { return apiConnectionAvailable; }
    bool IsSavingAllowedWithCurrentConnection() const;
    bool IsSavingPossible() const { return IsSavingAllowedWithCurrentConnection() && apiConnectionAvailable; }
    // True when no test has completed yet or the last one completed more than the given minutes ago.
    bool HasExceededLastAvailabilityCheck(double valueInMinutes) const;

    TimePoint AvailabilityLastCheckedAt() const { return availabilityLastCheckedAt_; }
    void SetAvailabilityLastCheckedAt(TimePoint at) { availabilityLastCheckedAt_ = at; }
    bool ApiConnectionChecked() const { return apiConnectionChecked_; }
    void SetApiConnectionChecked(bool checked) { apiConnectionChecked_ = checked; }

    // Asks DataHandler.Instance whether the service answers; without a handler the test fails.
    Engine::Routine CheckApiConnection();
    // Runs CheckApiConnection as a routine of this component.
    void StartApiConnectionCheck() { StartRoutine(CheckApiConnection()); }

    bool apiConnectionAvailable = false;

private:
    static inline NetworkManager* instance_ = nullptr;
    UploadPermissionSource permissions_;
    std::function<bool()> localNetwork_;
    Clock clock_;
    TimePoint availabilityLastCheckedAt_ = TimePoint::min();
    bool apiConnectionChecked_ = false;
};

}  // namespace Spatium
