#pragma once
// The "PhysicsShowcase" scene: boxes, a ball and a capsule fall onto a ramp and slide into a
// trigger volume that turns green while something is inside; a laser ray is drawn to what it
// hits. For looking at screenshots and for the scene test.
namespace Engine {

class World;

inline constexpr const char* kPhysicsShowcaseScene = "PhysicsShowcase";

void RegisterPhysicsShowcaseScene(World& world);

}  // namespace Engine
