#pragma once
// Start-up facts taken from the persistence manager's settings and profile table.
#include "core/startup/StartupServices.h"

namespace Spatium {

class PersistenceManager;

class PersistenceStartupServices : public StartupServices {
public:
    explicit PersistenceStartupServices(PersistenceManager& persistence) : persistence_(persistence) {}

    bool HasAskedForPermissions() const override;
    bool HasCurrentProfile() const override;
    bool HasAnyProfile() const override;
    void SelectFirstProfile() override;

private:
    PersistenceManager& persistence_;
};

}  // namespace Spatium
