#pragma once
// Bakes a navigation mesh at run time from the meshes of the objects under it, and walks the
// agents on it. Every MeshRenderer below the surface counts: as walkable ground of its area, or as
// an obstacle when its area is kNotWalkable (NavMeshModifier sets the area; defaultArea applies
// without one). Objects that carry a NavMeshAgent are never baked. Once a frame, in its Update,
// the surface steps the crowd and moves the agents' objects.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"

namespace Engine {

class NavMeshAgent;

class NavMeshSurface : public Component {
public:
    ~NavMeshSurface() override;

    // The first surface in the current world with a baked mesh, or nullptr.
    static NavMeshSurface* FindBaked();

    // Gathers the geometry and bakes; agents already walking are put back on the new mesh at their
    // nearest walkable point and keep their destinations. Nothing walkable leaves no mesh (and a
    // warning in the developer log).
    void BuildNavMesh();
    // The world-space geometry BuildNavMesh bakes.
    std::vector<NavMeshBuildSource> CollectSources() const;
    void RemoveData();

    const std::shared_ptr<NavMesh>& navMesh() const { return navMesh_; }
    NavCrowd* crowd() const { return crowd_.get(); }
    // Grows with every bake, so agents and views notice a new mesh.
    std::uint64_t bakeGeneration() const { return bakeGeneration_; }
    const NavMeshBuildStats& lastBuildStats() const { return stats_; }
    const std::vector<Handle<NavMeshAgent>>& agents() const { return agents_; }

    NavMeshBuildSettings buildSettings;
    int defaultArea = NavMeshAreas::kWalkable;
    std::uint32_t layerMask = 0xFFFFFFFFu;  // layers whose meshes are baked
    int maxAgents = 128;
    float maxAgentRadius = 0.0f;  // largest agent the crowd expects; 0: twice the baked radius

    void Update() override;
    void OnDestroy() override;

private:
    friend class NavMeshAgent;
    void Register(NavMeshAgent* agent);
    void Unregister(NavMeshAgent* agent);

    std::shared_ptr<NavMesh> navMesh_;
    std::unique_ptr<NavCrowd> crowd_;
    std::uint64_t bakeGeneration_ = 0;
    NavMeshBuildStats stats_;
    std::vector<Handle<NavMeshAgent>> agents_;
};

}  // namespace Engine
