#pragma once
// Base of every widget the player can select and operate: the interactable flag, the look of
// its states (colour tint or sprite swap on its target graphic) and navigation to its neighbours,
// either explicit or found automatically from the positions of the other selectables.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventData.h"

namespace Engine {

class Graphic;
class RectTransform;
class Selectable;

enum class Transition { None, ColorTint, SpriteSwap };
enum class NavigationMode { None, Horizontal, Vertical, Automatic, Explicit };
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct Navigation {
    NavigationMode mode = NavigationMode::Automatic;
    Handle<Selectable> selectOnUp;
    Handle<Selectable> selectOnDown;
    Handle<Selectable> selectOnLeft;
    Handle<Selectable> selectOnRight;
};

struct ColorBlock {
    glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

struct SpriteState {
    unsigned int highlightedSprite = 0;
    unsigned int pressedSprite = 0;
    unsigned int selectedSprite = 0;
    unsigned int disabledSprite = 0;
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    Handle<Graphic> targetGraphic;
    Navigation navigation;

    // Interactable and not switched off by a canvas group above.
    bool IsInteractable() const;
    // Active, enabled and interactable: a valid navigation target.
    bool IsUsable() const;
    SelectionState currentSelectionState() const;
    bool hasSelection() const;

    // Neighbours for navigation; nullptr when there is none. Unusable explicit targets are
    // skipped by following their own neighbour in the same direction.
    Selectable* FindSelectableOnLeft() const;
    Selectable* FindSelectableOnRight() const;
    Selectable* FindSelectableOnUp() const;
    Selectable* FindSelectableOnDown() const;
    // The best usable selectable in a screen direction (y down), by the automatic rule.
    Selectable* FindSelectable(glm::vec2 direction) const;

    // Makes this the event system's current selection.
    void Select();
    // Brings the look up to date with the state; canvases call it for every selectable right
    // before drawing, so a change made by any update shows in the same frame.
    virtual void RefreshVisuals() { ApplyTransition(); }

    // The enabled selectables (the list survives worlds being torn down without callbacks).
    static std::vector<Selectable*> AllSelectables();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;
    void OnMove(AxisEventData& data) override;

protected:
    // Applies the look of the current state now (also called every frame).
    void ApplyTransition();
    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool deselecting_ = false;  // the selection is about to move away

private:
    Selectable* Follow(Handle<Selectable> Navigation::*slot, glm::vec2 direction) const;
    static inline std::vector<Handle<Selectable>> all_;
    unsigned int normalSprite_ = 0;
    bool normalSpriteKnown_ = false;
};

}  // namespace Engine
