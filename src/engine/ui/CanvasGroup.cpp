/*
 * Climbs from an object through its parents, combining the enabled groups it meets, until the
 * answer is settled or the tree ends.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace Engine {

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        for (const CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            // Tested after interactable, so a group that ignores its parents can still forbid
            // interaction itself.
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

float CanvasGroup::Alpha(const GameObject* object) {
    float alpha = 1.0f;
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        for (const CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            alpha *= g->alpha;
            // Groups of 0.5 and 0.5 give 0.25, but 0.5 if the inner one ignores its parents.
            if (g->ignoreParentGroups) return alpha;
        }
    }
    return alpha;
}

}  // namespace Engine
