#pragma once
// The player's choices about uploads, as the settings hold them.
#include <functional>

namespace Spatium {

struct UploadPermissions {
    bool isDbSavingAllowed = false;
    bool isDbSavingAllowedViaWifiOnly = false;
    bool hasAskedForPermissions = false;
};

// Reads the current choices; an empty source allows nothing.
using UploadPermissionSource = std::function<UploadPermissions()>;

inline UploadPermissions ReadPermissions(const UploadPermissionSource& source) {
    return source ? source() : UploadPermissions{};
}

}  // namespace Spatium
