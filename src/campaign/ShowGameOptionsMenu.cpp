/*
 * Opens one panel of a group after its siblings have folded up. HighlightThisPanel tells the
 * siblings to close and starts WaitForClose, which sets the animator's flag once they have settled
 * and then brings the panel into view. Update follows the animator: it shows the details only in
 * the open state and, under keyboard navigation, hands the selection to the start button.
 * ChangeButtonState keeps the arrow links of the neighbouring widgets in step with the button in
 * use.
 */
#include "campaign/ShowGameOptionsMenu.h"

#include <limits>

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CustomInputModule.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

namespace Spatium {

void ShowGameOptionsMenu::Awake() {
    animator_ = gameObject()->GetComponent<Engine::Animator>();
    if (!animator_) {
        Engine::Animator* animator = gameObject()->AddComponent<Engine::Animator>();
        animator->useUnscaledTime = true;
        // Opening plays in the open state; closing has a state of its own before the closed one.
        animator->AddState(kClosedState, kAnimationSeconds);
        animator->AddState(kOpenState, kAnimationSeconds);
        animator->AddState(kClosingState, kAnimationSeconds);
        animator->AddTransition({kClosedState, kOpenState, [](Engine::Animator& a) { return a.GetBool(kHighlighted); }});
        animator->AddTransition({kOpenState, kClosingState, [](Engine::Animator& a) { return !a.GetBool(kHighlighted); }});
        // No transition leads from closing straight to open: a panel highlighted again while it
        // folds up passes through the closed state first.
        animator->AddTransition({kClosingState, kClosedState, [](Engine::Animator&) { return true; }, true});
        animator->Play(kClosedState, 1.0f);
        animator_ = animator;
    }
    button_ = gameObject()->GetComponent<Engine::Button>();
    // The picture the panel has at start is its closed look.
    if (preview) blackWhitePreview = preview->color;
}

void ShowGameOptionsMenu::Update() {
    // The texture's name is made on first use and again in a new graphics context.
    if (preview && previewPicture) preview->texture = previewPicture->GlTexture();
    // A panel that keys or a pad move to comes into view whole.
    Engine::EventSystem* current = Engine::EventSystem::current();
    Engine::GameObject* selected = current ? current->currentSelectedGameObject() : nullptr;
    const bool focused = selected && selected->transform()->IsChildOf(transform());
    // Scrolls only in the frame in which focus arrives; doing so every frame would undo other
    // scrolling while the panel stays focused.
    if (focused && !focused_ && scrollRect) Engine::ScrollIntoView(scrollRect.Get(), Engine::RectOf(gameObject()));
    focused_ = focused;
    const bool open = animator_ && animator_->IsInState(kOpenState);
    if (details) details->SetActive(open);
    // The start button can take the selection once it is shown; until then the panel keeps it.
    if (focusStartWhenOpen_ && open && startButton && startButton->IsUsable()) {
        // Cleared so that the selection moves once. The panel's own button is switched off only
        // after the selection has moved.
        focusStartWhenOpen_ = false;
        if (Engine::EventSystem* events = Engine::EventSystem::current()) {
            events->SetSelectedGameObject(startButton->gameObject());
        }
        ChangeButtonState(false);
    }
}

// Tells what was asked for, not what is on screen: false as soon as CloseThisPanel clears the
// flag, while the closing state still plays.
bool ShowGameOptionsMenu::IsOpen() const { return animator_ && animator_->GetBool(kHighlighted); }

// An unset hook counts as no keyboard navigation.
bool ShowGameOptionsMenu::UseKeyboardNavigation() {
    return Engine::CustomInputModule::useKeyboardControllerNavigation &&
           Engine::CustomInputModule::useKeyboardControllerNavigation();
}

void ShowGameOptionsMenu::CollectSiblings() {
    siblings_.clear();
    Engine::Transform* parent = transform()->parent();
    if (!parent) return;
    for (Engine::Transform* child : parent->children()) {
        if (child == transform()) continue;
        if (auto* panel = child->gameObject()->GetComponent<ShowGameOptionsMenu>()) siblings_.emplace_back(panel);
    }
}

void ShowGameOptionsMenu::HighlightThisPanel() {
    if (preview) preview->color = coloredPreview;
    if (IsOpen()) return;
    // Gathered anew for each opening, before the loop below and WaitForClose walk the list.
    CollectSiblings();
    for (auto& sibling : siblings_) {
        if (sibling) sibling->CloseThisPanel();
    }
    StartRoutine(WaitForClose());
    focusStartWhenOpen_ = UseKeyboardNavigation();
}

void ShowGameOptionsMenu::CloseThisPanel() {
    if (preview) preview->color = blackWhitePreview;
    if (animator_) animator_->SetBool(kHighlighted, false);
    // Drops a pending handover, so a panel closed before its start button was usable does not take
    // the selection afterwards.
    focusStartWhenOpen_ = false;
    if (UseKeyboardNavigation()) ChangeButtonState(true);
}

namespace {

// Before one way of a widget is pointed elsewhere, its other ways are written down as they are now:
// an explicit widget with only that way set would be a dead end for the arrows in a longer list.
void KeepNeighboursExplicitly(Engine::Selectable& widget) {
    if (widget.navigation.mode == Engine::NavigationMode::Explicit) return;
    // The searches run while the widget still has its old navigation; switching the mode first
    // would make them read explicit links that are not filled yet.
    Engine::Navigation kept;
    kept.mode = Engine::NavigationMode::Explicit;
    kept.selectOnUp = widget.FindSelectableOnUp();
    kept.selectOnDown = widget.FindSelectableOnDown();
    kept.selectOnLeft = widget.FindSelectableOnLeft();
    kept.selectOnRight = widget.FindSelectableOnRight();
    widget.navigation = kept;
}

}  // namespace

// With panels A, B and C in a column, opening B by keyboard makes down from A and up from C lead
// to B's start button; closing B points both back at its panel button.
void ShowGameOptionsMenu::ChangeButtonState(bool newInteractableStatus) {
    if (!button_) return;
    button_->interactable = newInteractableStatus;
    Engine::Selectable* target = newInteractableStatus ? static_cast<Engine::Selectable*>(button_.Get())
                                                       : static_cast<Engine::Selectable*>(startButton.Get());
    if (Engine::Selectable* above = button_->FindSelectableOnUp()) {
        KeepNeighboursExplicitly(*above);
        above->navigation.selectOnDown = target;
    }
    if (Engine::Selectable* below = button_->FindSelectableOnDown()) {
        KeepNeighboursExplicitly(*below);
        below->navigation.selectOnUp = target;
    }
}

Engine::Routine ShowGameOptionsMenu::WaitForClose() {
    // An open sibling does not count as settled even at normalized time 1: it has been told to
    // close, but its closing state has not begun. The closing state counts from 0.99 on, and a
    // panel without an animator has nothing to wait for.
    const auto settled = [](const ShowGameOptionsMenu& panel) {
        const Engine::Animator* a = panel.animator_.Get();
        if (!a || a->IsInState(kClosedState)) return true;
        if (a->IsInState(kOpenState)) return false;
        return a->normalizedTime() >= 0.99f;
    };
    for (;;) {
        bool all = true;
        for (auto& sibling : siblings_) {
            if (sibling && !settled(*sibling)) all = false;
        }
        if (all) break;
        co_await Engine::NextFrame{};
    }
    if (animator_) animator_->SetBool(kHighlighted, true);
    StartRoutine(GetIntoFocus(false));
}

Engine::Routine ShowGameOptionsMenu::GetIntoFocus(bool useAlternativeScrollingIfNeeded) {
    if (shouldScrollInsteadOfSnapping) {
        if (useAlternativeScrollingIfNeeded) {
            co_await Engine::NextFrame{};
            if (scrollbar) scrollbar->SetValue(std::numeric_limits<float>::denorm_min());
        } else {
            StartRoutine(ScrollDown());
        }
        co_return;
    }
    if (scrollRect) Engine::ScrollIntoView(scrollRect.Get(), Engine::RectOf(gameObject()));
}

Engine::Routine ShowGameOptionsMenu::ScrollDown() {
    for (;;) {
        // Written again each frame until the opening has run to 0.99, as the layout can still
        // change while the panel unfolds. The value is the smallest float above zero, about
        // 1.4e-45, so the bar is practically at 0 without being equal to it.
        if (scrollbar) scrollbar->SetValue(std::numeric_limits<float>::denorm_min());
        if (animator_ && animator_->IsInState(kOpenState) && animator_->normalizedTime() >= 0.99f) break;
        co_await Engine::NextFrame{};
    }
}

}  // namespace Spatium
