/*
 * Keeps a list of the enabled widgets, derives each one's visual state from its flags and the
 * current selection, and finds the neighbour that a move event should select. Pointer and
 * selection events change the flags and call ApplyTransition, which recomputes the state and
 * writes it to the target graphic. Moves go from OnMove through Follow, which uses explicit links
 * or the geometric search in FindSelectable. The list is shared by all instances, so OnEnable and
 * OnDisable must stay paired.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// Screen y points down, so up is negative. Follow tells horizontal from vertical moves by testing
// y against exactly zero.
constexpr glm::vec2 kLeft{-1.0f, 0.0f}, kRight{1.0f, 0.0f}, kUp{0.0f, -1.0f}, kDown{0.0f, 1.0f};

// The point on a rectangle's edge in a direction, from its centre.
glm::vec2 EdgePoint(const Rect& r, glm::vec2 dir) {
    // For a direction along one axis this is the middle of that side: a 200 by 50 rectangle
    // centred at (100, 25) gives (0, 25) for left.
    return r.center() + glm::vec2(dir.x * r.width * 0.5f, dir.y * r.height * 0.5f);
}

}  // namespace

void Selectable::Awake() {
    // A graphic assigned beforehand is kept; only an empty handle is filled from the same object.
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

std::vector<Selectable*> Selectable::AllSelectables() {
    // Handles whose object is gone are dropped first, so the result holds no null pointers. The
    // result is a separate vector, so callers may enable or disable widgets while walking it.
    std::erase_if(all_, [](const Handle<Selectable>& h) { return !h; });
    std::vector<Selectable*> out;
    for (const Handle<Selectable>& h : all_) out.push_back(h.Get());
    return out;
}

void Selectable::OnEnable() {
    all_.push_back(this);
    ApplyTransition();
}

void Selectable::OnDisable() {
    std::erase_if(all_, [this](const Handle<Selectable>& h) { return !h || h.Get() == this; });
    // Clearing the pointer flags keeps the widget from looking hovered or pressed when it is
    // enabled again.
    isPointerInside_ = isPointerDown_ = false;
    ApplyTransition();
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

bool Selectable::IsUsable() const {
    return isActiveAndEnabled() && !IsDestroyRequested() && !gameObject()->IsDestroyRequested() && IsInteractable();
}

bool Selectable::hasSelection() const {
    const EventSystem* es = EventSystem::current();
    // The comparison is by game object, not by component, so every selectable on the selected
    // object reports the selection.
    return es && es->currentSelectedGameObject() == gameObject();
}

// The order of the tests is the priority: disabled beats pressed, pressed beats selected, and
// selected beats highlighted. A selected widget under the pointer therefore shows its selected
// look.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection() && !deselecting_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyTransition() {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) return;
    const SelectionState state = currentSelectionState();
    if (transition == Transition::ColorTint) {
        switch (state) {
            case SelectionState::Normal: graphic->tint = colors.normalColor; break;
            case SelectionState::Highlighted: graphic->tint = colors.highlightedColor; break;
            case SelectionState::Pressed: graphic->tint = colors.pressedColor; break;
            case SelectionState::Selected: graphic->tint = colors.selectedColor; break;
            case SelectionState::Disabled: graphic->tint = colors.disabledColor; break;
        }
    } else if (transition == Transition::SpriteSwap) {
        auto* image = dynamic_cast<Image*>(graphic);
        if (!image) return;
        // The texture found on the first sprite swap is remembered as the normal look. It has to
        // be read before the first overwrite, or a state sprite would be taken for the normal one.
        if (!normalSpriteKnown_) {
            normalSprite_ = image->texture;
            normalSpriteKnown_ = true;
        }
        unsigned int sprite = normalSprite_;
        switch (state) {
            case SelectionState::Highlighted: sprite = spriteState.highlightedSprite; break;
            case SelectionState::Pressed: sprite = spriteState.pressedSprite; break;
            case SelectionState::Selected: sprite = spriteState.selectedSprite; break;
            case SelectionState::Disabled: sprite = spriteState.disabledSprite; break;
            default: break;
        }
        // A state without a sprite (0) falls back to the normal texture.
        image->texture = sprite ? sprite : normalSprite_;
    }
}

// Repeating this each frame picks up changes that raise no event here, such as a direct write to
// interactable or a change in a canvas group.
void Selectable::LateUpdate() { RefreshVisuals(); }

Selectable* Selectable::FindSelectable(glm::vec2 direction) const {
    const Rect own = RectOf(gameObject())->ScreenRect();
    // Distances run from the edge of this widget to the centre of the other, so a wide widget does
    // not count its own half width.
    const glm::vec2 from = EdgePoint(own, direction);
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* other : AllSelectables()) {
        if (other == this || !other->IsUsable() || other->navigation.mode == NavigationMode::None) continue;
        const Rect r = RectOf(other->gameObject())->ScreenRect();
        const glm::vec2 to = r.center() - from;
        const float dot = glm::dot(direction, to);
        // Skips whatever lies behind or exactly sideways. It also rules out a zero vector, which
        // keeps the division below defined.
        if (dot <= 0.0f) continue;
        // Close and straight ahead beats far or off to the side.
        const float score = dot / glm::dot(to, to);
        // A centre 100 units straight ahead scores 100 / 10000 = 0.01, while one at 100 ahead and
        // 100 aside scores 100 / 20000 = 0.005. On a tie the widget enabled earlier wins, because
        // the comparison is strict.
        if (score > bestScore) {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

// Each hop obeys the navigation mode of the widget it has reached, not that of the starting one.
// The slot is a member pointer, so one loop serves all four directions, and it matters only in
// explicit mode.
Selectable* Selectable::Follow(Handle<Selectable> Navigation::*slot, glm::vec2 direction) const {
    const bool horizontal = direction.y == 0.0f;
    const Selectable* from = this;
    // Explicit links between unusable widgets can form a ring that never returns to the start; the
    // limit of 64 hops ends such a walk with no target.
    for (int guard = 0; guard < 64 && from; ++guard) {
        Selectable* next = nullptr;
        switch (from->navigation.mode) {
            case NavigationMode::None: return nullptr;
            case NavigationMode::Explicit: next = (from->navigation.*slot).Get(); break;
            case NavigationMode::Horizontal: next = horizontal ? from->FindSelectable(direction) : nullptr; break;
            case NavigationMode::Vertical: next = horizontal ? nullptr : from->FindSelectable(direction); break;
            case NavigationMode::Automatic: next = from->FindSelectable(direction); break;
        }
        if (!next || next == this) return nullptr;
        if (next->IsUsable()) return next;
        from = next;  // skip an inactive or non-interactable target
    }
    return nullptr;
}

Selectable* Selectable::FindSelectableOnLeft() const { return Follow(&Navigation::selectOnLeft, kLeft); }
Selectable* Selectable::FindSelectableOnRight() const { return Follow(&Navigation::selectOnRight, kRight); }
Selectable* Selectable::FindSelectableOnUp() const { return Follow(&Navigation::selectOnUp, kUp); }
Selectable* Selectable::FindSelectableOnDown() const { return Follow(&Navigation::selectOnDown, kDown); }

void Selectable::Select() {
    // Does nothing while the event system is already changing the selection, so a select or
    // deselect handler can't start a nested change.
    if (EventSystem* es = EventSystem::current(); es && !es->alreadySelecting()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    ApplyTransition();
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    if (IsInteractable() && navigation.mode != NavigationMode::None) Select();
    // The flag is set even when the widget is not interactable; currentSelectionState still
    // reports disabled then, because it tests that first.
    isPointerDown_ = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    isPointerDown_ = false;
    ApplyTransition();
}

void Selectable::OnSelect(BaseEventData&) { ApplyTransition(); }
void Selectable::OnDeselect(BaseEventData&) {
    // The event system may still name this object as selected during the callback, so the flag
    // hides that while the look is recomputed. It must be reset afterwards, or the selected look
    // would never return.
    deselecting_ = true;
    ApplyTransition();
    deselecting_ = false;
}

void Selectable::OnMove(AxisEventData& data) {
    Selectable* target = nullptr;
    switch (data.moveDir) {
        case MoveDirection::Left: target = FindSelectableOnLeft(); break;
        case MoveDirection::Right: target = FindSelectableOnRight(); break;
        case MoveDirection::Up: target = FindSelectableOnUp(); break;
        case MoveDirection::Down: target = FindSelectableOnDown(); break;
        case MoveDirection::None: break;
    }
    // Without a target the event stays unused and the selection stays where it is.
    if (target) {
        target->Select();
        data.Use();
    }
}

}  // namespace Engine
