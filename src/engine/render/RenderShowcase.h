#pragma once
// The "RenderShowcase" scene: one view of every rendering feature, for looking at screenshots and
// for the pixel tests. Lit primitives on a floor, a spot light in fog, lines, a particle burst, a
// quad showing what a second camera draws into a render texture, and an object on a layer the main
// camera does not draw.
namespace Engine {

class World;

inline constexpr const char* kRenderShowcaseScene = "RenderShowcase";
// Layers of the showcase: the main camera leaves out both.
inline constexpr int kShowcaseHiddenLayer = 8;
inline constexpr int kShowcasePreviewLayer = 9;

void RegisterRenderShowcaseScene(World& world);

}  // namespace Engine
