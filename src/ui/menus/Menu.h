#pragma once
// Base of every menu panel: opening other menus through the active manager, going back, the
// popups, and the confirmation-dialog routine that keeps the rest of the menu still meanwhile.
#include <functional>
#include <string>

#include "core/startup/MenuType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Spatium {

class Menu : public Engine::Component {
public:
    static constexpr const char* kBaseCanvasTemplate = "Prefabs/UI/Popups/BaseCanvas";
    static constexpr const char* kOneOptionPopupTemplate = "Prefabs/UI/Popups/OneOptionPopup";
    static constexpr const char* kTwoOptionsPopupTemplate = "Prefabs/UI/Popups/TwoOptionsPopup";

    // Opens `menuType` through the active manager, closing this menu; nullptr when none opened.
    Engine::GameObject* ChangeMenu(MenuType menuType);
    void ChangeMenuByNumber(int menuType) { ChangeMenu(static_cast<MenuType>(menuType)); }
    // Back to the menu this one replaced (ignored while a dialog runs).
    virtual void BackToPreviousMenu();
    Menu* GetPreviousMenu() const;

    // A full-screen popup canvas with its own selection system.
    static Engine::GameObject* CreateBaseCanvas();
    // Texts are language keys.
    static Engine::GameObject* CreateOneOptionPopup(Engine::Transform* parent, const std::string& upperText,
                                                    const std::string& lowerText,
                                                    const std::string& confirm = "standard_Confirm");
    static Engine::GameObject* CreateTwoOptionsPopup(Engine::Transform* parent, const std::string& upperText,
                                                     const std::string& lowerText,
                                                     const std::string& cancel = "standard_Cancel",
                                                     const std::string& confirm = "standard_Confirm");
    // Waits for the dialog in `canvas`, then runs the chosen case and removes the canvas. A second
    // dialog while one runs is discarded at once.
    void ShowConfirmationDialog(Engine::GameObject* canvas, std::function<void()> yesCase,
                                std::function<void()> noCase);
    bool IsDialogRunning() const { return static_cast<bool>(dialogRoutine_); }

    // Takes this frame's "Cancel" press: true once per frame when it went down and no open
    // drop-down list uses it. Whoever takes it acts on it; nobody else does in the same frame.
    static bool TakeCancel();

    void OnEnable() override;
    void Update() override;

protected:
    // Runs each time the panel is shown.
    virtual void OnShown() {}
    // Runs every frame after the "Cancel" check.
    virtual void MenuUpdate() {}
    // The picture the background image behind the panel shows while this panel is up (0: none).
    virtual unsigned int BackgroundPicture() const { return 0; }

private:
    Engine::Routine DialogRoutine(Engine::Handle<Engine::GameObject> canvas, std::function<void()> yesCase,
                                  std::function<void()> noCase);

    Engine::RoutineHandle dialogRoutine_;
};

}  // namespace Spatium
