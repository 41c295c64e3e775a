/*
 * Keeps the profiles in one sorted vector and finds them by linear search. Add and Rename refuse a
 * taken name and then sort again; a name set directly on a Profile skips both steps.
 */
#include "core/persistence/ProfileTable.h"

#include <algorithm>

namespace Spatium {

Profile* ProfileTable::Find(std::string_view name) const {
    for (const auto& p : profiles_) {
        if (p->profileName == name) return p.get();
    }
    return nullptr;
}

Profile* ProfileTable::FindById(std::string_view id) const {
    // Profiles not yet saved have an empty id, so an empty search would otherwise match the first
    // of them.
    if (id.empty()) return nullptr;
    for (const auto& p : profiles_) {
        if (p->profileId == id) return p.get();
    }
    return nullptr;
}

// "Bob" comes before "bobby" because the shared part is equal and 3 < 5; "Anna" comes before
// "anna" by the final byte comparison. That last step leaves no ties between different names, so
// the sorted order is always the same.
bool ProfileTable::ListedBefore(std::string_view a, std::string_view b) {
    auto folded = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : static_cast<int>(byte);
    };
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (folded(a[i]) != folded(b[i])) return folded(a[i]) < folded(b[i]);
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;  // names that differ only in case
}

void ProfileTable::Reorder() {
    std::sort(profiles_.begin(), profiles_.end(), [](const std::unique_ptr<Profile>& x, const std::unique_ptr<Profile>& y) {
        return ListedBefore(x->profileName, y->profileName);
    });
}

// Takes ownership either way: a refused profile is destroyed with the argument.
bool ProfileTable::Add(std::unique_ptr<Profile> profile) {
    if (!profile || Contains(profile->profileName)) return false;
    profiles_.push_back(std::move(profile));
    Reorder();
    return true;
}

bool ProfileTable::Rename(std::string_view oldName, std::string newName) {
    Profile* profile = Find(oldName);
    if (profile == nullptr) return false;
    // Must precede the Contains check, which would find the profile itself and refuse.
    if (newName == oldName) return true;
    if (Contains(newName)) return false;
    profile->profileName = std::move(newName);
    Reorder();
    return true;
}

std::unique_ptr<Profile> ProfileTable::Remove(std::string_view name) {
    const auto it = std::find_if(profiles_.begin(), profiles_.end(),
                                 [&](const std::unique_ptr<Profile>& p) { return p->profileName == name; });
    if (it == profiles_.end()) return nullptr;
    // Ownership moves out first, since erase destroys the slot.
    std::unique_ptr<Profile> removed = std::move(*it);
    profiles_.erase(it);
    return removed;
}

}  // namespace Spatium
