#pragma once
// Tells the NavMeshSurface above it how to bake the meshes of this object and its children: which
// area they are (street, pavement, an obstacle that is never walked on), or to leave them out.
// The nearest modifier up the hierarchy decides.
#include "engine/core/Component.h"
#include "engine/navigation/NavMeshTypes.h"

namespace Engine {

class NavMeshModifier : public Component {
public:
    NavMeshModifier() = default;
    explicit NavMeshModifier(int area) : area(area) {}

    int area = NavMeshAreas::kWalkable;
    bool ignoreFromBuild = false;
};

}  // namespace Engine
