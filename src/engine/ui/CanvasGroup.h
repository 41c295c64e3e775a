#pragma once
// Opacity and interaction for a whole subtree: alpha multiplies down, interactable=false makes
// every selectable below non-interactable, blocksRaycasts=false lets pointers through.
#include "engine/core/Component.h"

namespace Engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Combined state of the groups on and above an object.
    static bool AllowsInteraction(const GameObject* object);
    static float Alpha(const GameObject* object);
};

}  // namespace Engine
