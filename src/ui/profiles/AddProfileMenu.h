#pragma once
// Creates a profile. On a first start it is the screen that cannot be left without creating
// one: it has no back button and ignores "back".
#include "ui/profiles/ProfileNameMenu.h"

namespace Spatium {

class AddProfileMenu : public ProfileNameMenu {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Menus/AddProfileView";

    // With a usable name: creates the profile (it becomes current) and goes back.
    void AddProfile();
    void BackToPreviousMenu() override;
    void Awake() override;

    bool IsFirstProfileCreation() const { return firstProfileCreation_; }

    static Engine::GameObject* Build(Engine::Transform* parent);

private:
    bool firstProfileCreation_ = false;
};

}  // namespace Spatium
