#pragma once
// What the game manager reads at start-up from the saved settings and profiles. The persistence
// manager provides it; without one, the game starts as on a fresh install.
#include <string>

namespace Spatium {

class StartupServices {
public:
    virtual ~StartupServices() = default;

    // The permissions screen has been confirmed once.
    virtual bool HasAskedForPermissions() const = 0;
    virtual bool HasCurrentProfile() const = 0;
    virtual bool HasAnyProfile() const = 0;
    // Makes the first profile of the profile table the current one.
    virtual void SelectFirstProfile() = 0;
    // The operating system's language as an English name ("German", "English", ...).
    virtual std::string SystemLanguage() const;
};

// Nothing stored: permissions not asked yet, no profiles.
class FreshInstallStartupServices : public StartupServices {
public:
    bool HasAskedForPermissions() const override { return false; }
    bool HasCurrentProfile() const override { return false; }
    bool HasAnyProfile() const override { return false; }
    void SelectFirstProfile() override {}
};

}  // namespace Spatium
