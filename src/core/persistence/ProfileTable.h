#pragma once
// The profiles by name, each name once, listed by name (letters without regard to case, then
// byte order), so the list reads the same before and after a restart whatever the files are
// called. A renamed profile moves to its new place. Profiles live on the heap, so pointers to
// them stay valid until removal.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/persistence/Profile.h"

namespace Spatium {

class ProfileTable {
public:
    using List = std::vector<std::unique_ptr<Profile>>;

    Profile* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // The profile with this id, or nullptr; an empty id finds nothing.
    Profile* FindById(std::string_view id) const;

    // Returns false (and keeps the table) when the name is taken.
    bool Add(std::unique_ptr<Profile> profile);
    // Files the profile under newName; false when oldName is missing or newName taken.
    bool Rename(std::string_view oldName, std::string newName);
    // The removed profile, or nullptr.
    std::unique_ptr<Profile> Remove(std::string_view name);

    std::size_t size() const { return profiles_.size(); }
    bool empty() const { return profiles_.empty(); }
    List::const_iterator begin() const { return profiles_.begin(); }
    List::const_iterator end() const { return profiles_.end(); }

    // True when a is listed before b.
    static bool ListedBefore(std::string_view a, std::string_view b);

private:
    void Reorder();
    List profiles_;
};

}  // namespace Spatium
