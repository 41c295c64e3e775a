#pragma once
// The game's interface input module: keyboard and controller navigation through the named axes
// and buttons of the input layer (with a repeat delay while a direction is held), submit and
// cancel, then touches, then the mouse. It runs only while the window has focus on desktops.
//
// After all frame updates it switches navigation events on or off: on while keyboard or
// controller navigation is wanted, off after pointer or touch input; while off the selection is
// cleared every frame unless a text field is being edited. While on, a selection that went away
// (destroyed, hidden, switched off) is replaced, so the keys always have something to move.
#include <functional>
#include <string>

#include "engine/ui/PointerInputModule.h"

namespace Engine {

class CustomInputModule : public PointerInputModule {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Depth";
    std::string submitButton = "Submit";
    std::string cancelButton = "Cancel";
    float inputActionsPerSecond = 10.0f;
    float repeatDelay = 0.5f;
    bool forceModuleActive = false;

    // Whether keyboard and controller navigation is on. The settings layer installs its rule
    // (forced by the player, or the latest menu input came from keyboard or controller); until
    // then the latest input decides.
    static inline std::function<bool()> useKeyboardControllerNavigation;
    static bool UseKeyboardControllerNavigation();
    // Desktops process nothing without window focus; phones always do.
    static bool IsDesktop();

    bool IsModuleSupported() const override;
    bool ShouldActivateModule() const override;
    void ActivateModule() override;
    void DeactivateModule() override;
    void UpdateModule() override;
    void Process() override;
    void LateUpdate() override;

    int consecutiveMoveCount() const { return consecutiveMoveCount_; }
    glm::vec2 lastMoveVector() const { return lastMoveVector_; }
    const PointerEventData* inputPointerEvent() const { return inputPointerEvent_; }

private:
    glm::vec2 RawMoveVector() const;
    bool SendUpdateEventToSelectedObject();
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();
    void RestoreSelectionForNavigation();
    static bool IsUsable(GameObject* object);

    double prevActionTime_ = 0.0;
    glm::vec2 lastMoveVector_{0.0f};
    int consecutiveMoveCount_ = 0;
    glm::vec2 mousePosition_{0.0f};
    glm::vec2 lastMousePosition_{0.0f};
    bool navigationWasOn_ = false;
    bool hadSelection_ = false;
    Handle<GameObject> lastSelected_;
};

}  // namespace Engine
