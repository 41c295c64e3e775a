/*
 * Turns the meshes under an object into a navigation mesh and runs the crowd that walks on it.
 * BuildNavMesh passes the result of CollectSources to the builder, replaces mesh and crowd, then
 * attaches the registered agents again. Update wraps the crowd's step between two calls to each
 * agent. Surface and agents refer to each other, so agents are detached or have their links
 * cleared before the crowd is released.
 */
#include "engine/navigation/NavMeshSurface.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {

// OnDestroy may already have run by now; a second run finds an empty agent list and null pointers.
NavMeshSurface::~NavMeshSurface() { OnDestroy(); }

NavMeshSurface* NavMeshSurface::FindBaked() {
    World* world = World::Current();
    if (!world) return nullptr;
    for (NavMeshSurface* surface : world->FindObjectsOfType<NavMeshSurface>()) {
        if (surface->navMesh_ && surface->isActiveAndEnabled()) return surface;
    }
    return nullptr;
}

std::vector<NavMeshBuildSource> NavMeshSurface::CollectSources() const {
    std::vector<NavMeshBuildSource> sources;
    const Transform* top = transform();
    for (MeshRenderer* renderer : gameObject()->GetComponentsInChildren<MeshRenderer>()) {
        GameObject* object = renderer->gameObject();
        if (!renderer->enabled() || !renderer->mesh || renderer->mesh->vertexCount() == 0) continue;
        // The layer number selects one bit: layer 3 is tested against 8.
        if ((layerMask & (1u << object->layer())) == 0) continue;
        if (object->GetComponentInParent<NavMeshAgent>()) continue;  // what walks is no ground
        int area = defaultArea;
        bool ignore = false;
        // Climbs from the mesh's object up to and including the surface's own, so modifiers above
        // the surface have no say. A disabled modifier is passed over and the search goes on to
        // its parents.
        for (const Transform* t = object->transform(); t; t = t->parent()) {
            if (auto* modifier = t->gameObject()->GetComponent<NavMeshModifier>(); modifier && modifier->enabled()) {
                area = modifier->area;
                ignore = modifier->ignoreFromBuild;
                break;
            }
            if (t == top) break;
        }
        if (ignore) continue;
        const Mesh& mesh = *renderer->mesh;
        NavMeshBuildSource source;
        source.area = area;
        const glm::mat4 toWorld = object->transform()->localToWorldMatrix();
        source.vertices.reserve(mesh.vertexCount());
        for (const glm::vec3& v : mesh.vertices()) source.vertices.emplace_back(toWorld * glm::vec4(v, 1.0f));
        // Submesh indices are joined unchanged, since they all refer to the one vertex list copied
        // above.
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            const auto& triangles = mesh.GetTriangles(s);
            source.triangles.insert(source.triangles.end(), triangles.begin(), triangles.end());
        }
        // A mirroring scale turns the winding over; keep the faces pointing where they did.
        if (glm::determinant(glm::mat3(toWorld)) < 0.0f) {
            // A scale of (-1, 1, 1) has determinant -1, so triangle (0, 1, 2) becomes (0, 2, 1).
            for (std::size_t i = 0; i + 2 < source.triangles.size(); i += 3) std::swap(source.triangles[i + 1], source.triangles[i + 2]);
        }
        sources.push_back(std::move(source));
    }
    return sources;
}

void NavMeshSurface::BuildNavMesh() {
    // The builder can throw, so it runs before anything is torn down; on an exception the old
    // mesh, crowd and attached agents remain.
    std::shared_ptr<NavMesh> mesh = NavMeshBuilder::Build(CollectSources(), buildSettings, &stats_);
    for (const auto& agent : agents_) {
        if (agent) agent->Detach();
    }
    crowd_.reset();
    navMesh_ = std::move(mesh);
    // Counted even when the bake found nothing, so that a view also notices that the old mesh has
    // gone.
    ++bakeGeneration_;
    if (!navMesh_) {
        Log::Warning("NavMeshSurface on " + gameObject()->name() + ": nothing walkable to bake");
        return;
    }
    // With maxAgentRadius at 0, a baked radius of 0.5 gives 1.0; the 0.05 floor keeps a tiny or
    // zero baked radius from giving less than 0.1.
    const float radius = maxAgentRadius > 0.0f ? maxAgentRadius : std::max(buildSettings.agentRadius, 0.05f) * 2.0f;
    crowd_ = std::make_unique<NavCrowd>(navMesh_, maxAgents, radius);
    // Those that walked on the old mesh go on from where they stand.
    const auto agents = agents_;
    // Walks a copy, because Register and Unregister alter agents_ and a change during the loop
    // would invalidate its iterators.
    for (const auto& agent : agents) {
        if (!agent) continue;
        // Read before AttachAt, so the destination held before the rebake decides whether a path
        // is requested again.
        const bool hadDestination = agent->hasDestination_;
        if (agent->AttachAt(agent->transform()->position()) && hadDestination) agent->RequestTarget();
    }
}

// Unlike OnDestroy this keeps the agents registered, so a later BuildNavMesh attaches them again.
void NavMeshSurface::RemoveData() {
    for (const auto& agent : agents_) {
        if (agent) agent->Detach();
    }
    crowd_.reset();
    navMesh_.reset();
    ++bakeGeneration_;
}

// A second entry for the same agent would have it stepped twice a frame.
void NavMeshSurface::Register(NavMeshAgent* agent) {
    for (const auto& known : agents_) {
        if (known == agent) return;
    }
    agents_.emplace_back(agent);
}

void NavMeshSurface::Unregister(NavMeshAgent* agent) {
    std::erase_if(agents_, [agent](const Handle<NavMeshAgent>& h) { return !h || h == agent; });
}

void NavMeshSurface::Update() {
    if (!crowd_) return;
    // Dropping empty handles first lets both loops below use the agents unchecked.
    std::erase_if(agents_, [](const Handle<NavMeshAgent>& h) { return !h; });
    // Runs before the pause check, so agents get this call even in frames without a crowd step.
    for (const auto& agent : agents_) agent->BeforeCrowdStep();
    const float dt = Time::deltaTime();
    if (dt <= 0.0f) return;  // paused: nobody moves
    crowd_->Update(dt);
    for (const auto& agent : agents_) agent->AfterCrowdStep(dt);
}

// Agents can outlive the surface, so their crowd index and link to it are reset here.
void NavMeshSurface::OnDestroy() {
    for (const auto& agent : agents_) {
        if (!agent) continue;
        agent->index_ = -1;
        agent->surface_.Reset();
    }
    agents_.clear();
    crowd_.reset();
    navMesh_.reset();
}

}  // namespace Engine
