#pragma once
// What profile deletion needs from the storage of a profile's item windows. The adaptivity storage
// implements it; the persistence manager calls it when a profile is deleted.
#include <string_view>

namespace Spatium {

class IItemWindowStorage {
public:
    virtual ~IItemWindowStorage() = default;
    // Deletes the item-window folder of the profile with this id (a GUID), if there is one.
    virtual void DeleteItemWindowsForProfile(std::string_view profileId) = 0;
};

}  // namespace Spatium
