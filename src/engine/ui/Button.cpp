/*
 * Routes left clicks and submits through Press, so one check guards onClick for both.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::Press() {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

}  // namespace Engine
