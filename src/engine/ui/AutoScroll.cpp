/*
 * Watches the event system's selection and shifts the content just far enough to show a newly
 * selected widget. Remembering the last selection means each change is handled once, so later
 * scrolling by other means is not pulled back.
 */
#include "engine/ui/AutoScroll.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputManager.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void AutoScroll::Update() {
    EventSystem* es = EventSystem::current();
    RectTransform* c = content.Get();
    if (!es || !c) return;
    GameObject* selected = es->currentSelectedGameObject();
    if (!selected || selected == lastSelected.Get()) return;
    if (selected->transform()->IsChildOf(c->transform()) &&
        (!TMPDropDownItemChecker::Check(selected) || InputManager::Instance().GetButton("Depth"))) {
        const RectTransform* target = RectOf(selected);
        if (selected->CompareTag("SpecialAutoScroll")) {
            if (Transform* parent = selected->transform()->parent()) target = RectOf(parent->gameObject());
        }
        const Rect view = RectOf(gameObject())->rect();
        const Rect widget = target->rect();
        // y points down: a widget sticking out at the top moves the content down, and the other way.
        if (view.y > widget.y) {
            // A view starting at 100 and a widget at 80 move the content down by 20. This case is
            // tested first, so a widget too tall for the view shows its top.
            c->anchoredPosition.y += view.y - widget.y;
        } else if (view.y + view.height < widget.y + widget.height) {
            c->anchoredPosition.y += (view.y + view.height) - (widget.y + widget.height);
        }
    }
    // Also reached when nothing scrolled, so pressing "Depth" later does not move an entry already
    // selected.
    lastSelected = selected;
}

}  // namespace Engine
