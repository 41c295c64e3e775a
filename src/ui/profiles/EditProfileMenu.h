#pragma once
// Renames a profile; its file and everything stored in it stay.
#include <string>

#include "ui/profiles/ProfileNameMenu.h"

namespace Spatium {

class EditProfileMenu : public ProfileNameMenu {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Menus/EditProfileView";

    std::string profileToEdit;

    // The profile to rename; its name is put in the field to start from.
    void EditProfile(const std::string& profile);
    // With a usable new name: renames and goes back.
    void ConfirmEdit();

    static Engine::GameObject* Build(Engine::Transform* parent);

protected:
    std::optional<std::string> OldName() const override { return profileToEdit; }
};

}  // namespace Spatium
