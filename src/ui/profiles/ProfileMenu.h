#pragma once
// The profile view: all profiles on a slider, the choice of the current one, and the way to each
// profile's statistics, achievements, renaming and deletion. It cannot be left while no profile
// is current.
#include "engine/core/Handle.h"
#include "ui/menus/Menu.h"

namespace Spatium {

class ProfileSlider;

class ProfileMenu : public Menu {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Menus/ProfileView";

    Engine::Handle<ProfileSlider> slider;

    void ShowProfile();
    void ShowAchievements();
    void EditProfile();
    void AddProfile();
    // Asks for confirmation, then deletes the selected profile and rebuilds the slider.
    void DeleteProfile();
    void BackToPreviousMenu() override;
    // True with a current profile; otherwise says that one must be chosen first.
    bool CheckForCurrentProfile();

    static Engine::GameObject* Build(Engine::Transform* parent);

protected:
    void OnShown() override;

private:
    void OpenForSelected(MenuType type);
};

}  // namespace Spatium
