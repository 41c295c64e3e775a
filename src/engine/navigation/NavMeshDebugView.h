#pragma once
// Developer view of navigation: the baked mesh as tinted polygons by area with their outlines, and
// each agent's remaining path as a line from where it stands. Drawn with the ordinary mesh and line
// renderers, on objects under this one that the bake leaves out. Games add it in development
// builds only (SPATIUM_DEV_BUILD); the looking-glass scene always shows it.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {

class LineRenderer;
class NavMeshSurface;

class NavMeshDebugView : public Component {
public:
    // The surface to show; the first baked one when none is set.
    Handle<NavMeshSurface> surface;
    bool showMesh = true;
    bool showPaths = true;
    float heightOffset = 0.03f;  // above the ground, so the drawing is not hidden in it

    // Colour of an area's polygons (outlines are a darker shade).
    static glm::vec4 AreaColor(int area);

    void Awake() override;
    void LateUpdate() override;

    // Objects made for the mesh and the paths (for tests).
    int meshLineCount() const { return static_cast<int>(meshLines_.size()); }
    const std::vector<Handle<LineRenderer>>& pathLines() const { return pathLines_; }

private:
    void RebuildMesh(NavMeshSurface& shown);
    void UpdatePaths(NavMeshSurface& shown);

    std::uint64_t shownGeneration_ = 0;
    Handle<NavMeshSurface> shownSurface_;
    Handle<GameObject> meshRoot_;
    std::vector<Handle<LineRenderer>> meshLines_;
    Handle<GameObject> pathRoot_;
    std::vector<Handle<LineRenderer>> pathLines_;
};

}  // namespace Engine
