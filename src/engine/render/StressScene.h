#pragma once
// The "Stress" scene: many lit objects, lamps, particle systems and lines, for the renderer's
// benchmark and for the test that its shortcuts keep the picture.
namespace Engine {

class World;

inline constexpr const char* kStressScene = "Stress";

void RegisterStressScene(World& world);

}  // namespace Engine
