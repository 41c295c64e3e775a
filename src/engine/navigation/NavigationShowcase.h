#pragma once
// The "NavigationShowcase" scene: the stand-in block city baked at load, the developer view of its
// navigation mesh, and a few people and cars walking and driving with their paths drawn.
namespace Engine {

class World;

inline constexpr const char* kNavigationShowcaseScene = "NavigationShowcase";

void RegisterNavigationShowcaseScene(World& world);

}  // namespace Engine
