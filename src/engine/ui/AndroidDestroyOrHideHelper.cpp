/*
 * On start, removes its object or reduces it to a scroll bar that works but has no visible images.
 */
#include "engine/ui/AndroidDestroyOrHideHelper.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"

namespace Engine {

void AndroidDestroyOrHideHelper::Start() {
    Scrollbar* own = gameObject()->GetComponent<Scrollbar>();
    if (!own) {
        GameObject::Destroy(gameObject());
        return;
    }
    // The object's own scroll bar is skipped so that it keeps reacting.
    for (Selectable* s : gameObject()->GetComponentsInChildren<Selectable>(true)) {
        if (s != own) s->interactable = false;
    }
    for (Image* image : gameObject()->GetComponentsInChildren<Image>(true)) image->color.a = 0.0f;
}

}  // namespace Engine
