#pragma once
// Small walkable worlds for the navigation tests: floors made of slabs under a surface, and a
// clock that runs whole frames.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace Engine::NavTest {

inline constexpr float kFrame = 1.0f / 30.0f;

// Settings for an agent of radius 0.25 on 0.1-unit voxels.
inline NavMeshBuildSettings Settings() {
    NavMeshBuildSettings s;
    s.agentRadius = 0.25f;
    s.agentHeight = 1.0f;
    s.agentClimb = 0.2f;
    s.voxelSize = 0.1f;
    s.voxelHeight = 0.05f;
    return s;
}

// A box covering [min, max] in X and Z, from y = bottom to y = top, under parent.
inline GameObject* Slab(Transform* parent, glm::vec2 min, glm::vec2 max, float bottom, float top,
                        int area = NavMeshAreas::kWalkable, const std::string& name = "Slab") {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->SetLocalPosition({(min.x + max.x) * 0.5f, (bottom + top) * 0.5f, (min.y + max.y) * 0.5f});
    object->AddComponent<MeshRenderer>(Primitives::Box({max.x - min.x, top - bottom, max.y - min.y}), nullptr);
    if (area != NavMeshAreas::kWalkable) object->AddComponent<NavMeshModifier>(area);
    return object;
}

inline NavMeshSurface* MakeSurface(const std::string& name = "Level") {
    auto* surface = GameObject::Create(name)->AddComponent<NavMeshSurface>();
    surface->buildSettings = Settings();
    return surface;
}

inline NavMeshAgent* MakeAgent(const glm::vec3& at, float speed = 2.0f, const std::string& name = "Walker") {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(at);
    auto* agent = object->AddComponent<NavMeshAgent>();
    agent->radius = 0.25f;
    agent->height = 1.0f;
    agent->speed = speed;
    agent->acceleration = 20.0f;
    return agent;
}

inline void Simulate(World& world, float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) world.RunFrame(kFrame);
}

// Runs frames until the condition holds or the time is up; true when it held.
template <typename Condition>
bool RunUntil(World& world, float seconds, Condition condition) {
    for (float t = 0.0f; t < seconds; t += kFrame) {
        world.RunFrame(kFrame);
        if (condition()) return true;
    }
    return false;
}

}  // namespace Engine::NavTest
