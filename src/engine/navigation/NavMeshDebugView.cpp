/*
 * Draws a surface's navigation mesh and its agents' remaining paths as ordinary scene objects
 * under this one. LateUpdate picks the surface and compares it, with its bake generation, to the
 * pair last drawn; a difference makes RebuildMesh replace the fill and outlines. UpdatePaths runs
 * on each LateUpdate that has a surface and refills a pool of line objects, because agents move
 * between bakes. Created objects are held through handles, which are tested before use since the
 * objects can be gone.
 */
#include "engine/navigation/NavMeshDebugView.h"

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {
namespace {

// Built on the first call and then shared by outlines and path lines, so changing a property on it
// changes them all. Whatever differs between lines is set on the LineRenderer.
std::shared_ptr<Material> LineMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = Material::Unlit(glm::vec4(1.0f), "NavMeshDebugLine");
        m->fog = false;
        return m;
    }();
    return material;
}

}  // namespace

// Areas without a case here, kWalkable among them, share the default colour. The alpha matters to
// the fill alone; RebuildMesh takes just the RGB part for outlines.
glm::vec4 NavMeshDebugView::AreaColor(int area) {
    switch (area) {
        case NavMeshAreas::kStreet: return {0.2f, 0.45f, 1.0f, 0.45f};
        case NavMeshAreas::kPavement: return {0.1f, 0.85f, 0.6f, 0.45f};
        case NavMeshAreas::kSquare: return {1.0f, 0.75f, 0.15f, 0.45f};
        case NavMeshAreas::kCrossing: return {1.0f, 1.0f, 1.0f, 0.55f};
        default: return {0.0f, 0.75f, 1.0f, 0.45f};
    }
}

// CollectSources stops at the nearest enabled modifier up the hierarchy, so one on this object
// covers the children created below, which get none of their own.
void NavMeshDebugView::Awake() {
    // What the view draws must never be baked into the mesh it shows.
    if (!gameObject()->GetComponent<NavMeshModifier>()) gameObject()->AddComponent<NavMeshModifier>()->ignoreFromBuild = true;
}

void NavMeshDebugView::LateUpdate() {
    // The search is repeated on each call while no surface is set, so one that is baked later is
    // still picked up.
    NavMeshSurface* shown = surface ? surface.Get() : NavMeshSurface::FindBaked();
    if (!shown) return;
    // Both tests are needed: two surfaces baked once each share generation 1, while a rebake of
    // the same surface only moves its number from 1 to 2.
    if (!(shownSurface_ == shown) || shownGeneration_ != shown->bakeGeneration()) {
        shownSurface_ = shown;
        shownGeneration_ = shown->bakeGeneration();
        RebuildMesh(*shown);
    }
    // Applied outside the rebuild, so toggling showMesh takes effect without a new bake.
    if (GameObject* root = meshRoot_.Get()) root->SetActive(showMesh);
    UpdatePaths(*shown);
}

// All mesh drawing hangs under one root, so a rebuild swaps that root instead of updating single
// outlines. With no mesh the new root stays empty, which clears the earlier picture.
void NavMeshDebugView::RebuildMesh(NavMeshSurface& shown) {
    if (GameObject* old = meshRoot_.Get()) GameObject::Destroy(old);
    meshLines_.clear();
    GameObject* root = GameObject::Create("NavMeshView", transform());
    root->SetLayer(gameObject()->layer());
    meshRoot_ = root;
    if (!shown.navMesh()) return;

    std::vector<glm::vec3> vertices;
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> triangles;
    const glm::vec3 lift(0.0f, heightOffset, 0.0f);
    for (const NavMeshPolygon& polygon : shown.navMesh()->Polygons()) {
        const glm::vec4 color = AreaColor(polygon.area);
        // Vertices are not shared between polygons, so neighbours of different areas keep their
        // own colours. Indices therefore count from this polygon's first vertex.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        std::vector<glm::vec3> outline;
        for (const glm::vec3& v : polygon.vertices) {
            vertices.push_back(v + lift);
            colors.push_back(color);
            // Outlines sit slightly above the fill so the two do not coincide: an offset of 0.03
            // puts the fill at 0.03 and the line at 0.039.
            outline.push_back(v + lift * 1.3f);
        }
        // A fan around the first vertex, which relies on Detour's polygons being convex. Five
        // vertices from base 10 give (10,11,12), (10,12,13) and (10,13,14).
        for (std::uint32_t i = 2; i < polygon.vertices.size(); ++i) triangles.insert(triangles.end(), {base, base + i - 1, base + i});

        GameObject* edge = GameObject::Create("NavMeshOutline", root->transform());
        edge->SetLayer(root->layer());
        auto* line = edge->AddComponent<LineRenderer>();
        line->SetPositions(std::move(outline));
        line->loop = true;
        line->startWidth = line->endWidth = 0.04f;
        const glm::vec4 dark(glm::vec3(color) * 0.55f, 1.0f);
        line->startColor = line->endColor = dark;
        line->material = LineMaterial();
        meshLines_.emplace_back(line);
    }
    auto mesh = std::make_shared<Mesh>("NavMeshFill");
    mesh->SetVertices(std::move(vertices));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    auto material = Material::Unlit(glm::vec4(1.0f), "NavMeshFill");
    material->renderMode = RenderMode::Transparent;
    material->fog = false;
    material->doubleSided = true;  // seen from above whichever way Detour winds its polygons
    GameObject* fill = GameObject::Create("NavMeshFill", root->transform());
    fill->SetLayer(root->layer());
    fill->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

// Slots below used hold this frame's paths, in agent order with pathless agents skipped, so a slot
// does not belong to a fixed agent.
void NavMeshDebugView::UpdatePaths(NavMeshSurface& shown) {
    if (!pathRoot_) {
        GameObject* root = GameObject::Create("NavPathView", transform());
        root->SetLayer(gameObject()->layer());
        pathRoot_ = root;
    }
    const auto& agents = shown.agents();
    std::size_t used = 0;
    for (const auto& agent : agents) {
        if (!agent || !showPaths) continue;
        std::vector<glm::vec3> corners = agent->RemainingPath();
        if (corners.empty()) continue;
        // The line starts at the agent's nextPosition, not the path's own first corner. The empty
        // check above must come first, as front() needs an element.
        corners.front() = agent->nextPosition();
        for (glm::vec3& c : corners) c.y += heightOffset * 2.0f;
        // The size test has to precede the lookup to keep the index in range. A slot past the end
        // is appended; one whose line has gone is refilled in place.
        if (used == pathLines_.size() || !pathLines_[used]) {
            GameObject* object = GameObject::Create("NavPath", pathRoot_->transform());
            object->SetLayer(pathRoot_->layer());
            auto* line = object->AddComponent<LineRenderer>();
            line->startWidth = 0.08f;
            line->endWidth = 0.03f;
            line->startColor = {1.0f, 0.2f, 0.6f, 1.0f};
            line->endColor = {1.0f, 0.9f, 0.2f, 1.0f};
            line->material = LineMaterial();
            if (used == pathLines_.size()) pathLines_.emplace_back(line);
            else pathLines_[used] = line;
        }
        pathLines_[used]->SetPositions(std::move(corners));
        ++used;
    }
    // Surplus lines are emptied and kept for reuse: with five lines and three paths, slots 3 and 4
    // get zero points. Turning showPaths off leaves used at 0, so this clears them all.
    for (std::size_t i = used; i < pathLines_.size(); ++i) {
        if (pathLines_[i]) pathLines_[i]->SetPositionCount(0);
    }
}

}  // namespace Engine
