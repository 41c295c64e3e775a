#pragma once
// The player's choices about uploads, as the settings hold them.
#include <functional>

namespace Spatium {

struct UploadPermissions {
    bool isDbSavingAllowed = false;
    bool isDbSavingAllowedViaWifiOnly = false;
    bool hasAskedForPermissions = false;
};

// Reads the current choices.
using UploadPermissionSource = std::function<UploadPermissions()>;

// The choices in the profile store's settings; none allowed without a profile store.
UploadPermissions PermissionsOfProfileStore();

// The source's answer, or else the profile store's.
inline UploadPermissions ReadPermissions(const UploadPermissionSource& source) {
    return source ? source() : PermissionsOfProfileStore();
}

}  // namespace Spatium
