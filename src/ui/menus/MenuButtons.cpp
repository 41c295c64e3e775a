/*
 * Two click helpers: one hands a back press to the outermost menu above it, the other switches a
 * button's object off and on in a later frame.
 */
#include "ui/menus/MenuButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "ui/menus/Menu.h"

namespace Spatium {

void ArrowBackButton::InvokeBackButton() {
    Menu* outermost = nullptr;
    // Goes on to the root instead of stopping at the first match, so the last menu found wins.
    for (Engine::Transform* t = transform(); t; t = t->parent()) {
        if (Menu* menu = t->gameObject()->GetComponent<Menu>()) outermost = menu;
    }
    if (outermost) outermost->BackToPreviousMenu();
}

void IconButtonHelper::RemoveHoverEffect() { requestedInFrame_ = Engine::Time::frameCount(); }

void IconButtonHelper::Update() {
    // One frame later, so the click that asked for it has been handled.
    if (!requestedInFrame_ || Engine::Time::frameCount() <= *requestedInFrame_) return;
    // Cleared before the button check, so a request is used up even without a button.
    requestedInFrame_.reset();
    if (!button) return;
    button->gameObject()->SetActive(false);
    button->gameObject()->SetActive(true);
}

}  // namespace Spatium
