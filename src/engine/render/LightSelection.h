#pragma once
// Which of a camera's lights can shine on a box. The lit shader loops only over an object's own
// list, so a lamp whose reach misses the object costs its pixels nothing (a loop skipped by a
// test inside it still costs the full body on many rasterisers).
//
// A list is packed into 32 bits: the count in bits 0-3, then the camera-light index of each entry
// in 3 bits, and in bits 28-31 how many entries are directional. Directional lights come first,
// the rest follow, each group in increasing index order; as a camera lists its directional lights
// first, that is its own order, so the shader adds the lights up in the order it always has. The
// shader runs a loop per kind, so that no light pays for the other kind's work.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace Engine {

class Light;

// A light's reach in world space, taken once per camera.
struct LightVolume {
    bool directional = false;
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit
    float range = 0.0f;                     // as the shader sees it
    bool spot = false;
    float cosHalfAngle = -1.0f;             // the cone's outer edge
    float sinHalfAngle = 0.0f;
    std::uint32_t cullingMask = 0xFFFFFFFFu;

    static LightVolume Of(const Light& light);
    // False only when no point of the box can receive light: outside the range, behind or beside
    // the cone. Errs towards true at the edges.
    bool Reaches(const Bounds& box) const;
};

namespace LightSelection {
// The lights (at most Light::kMaxLights) that shade an object of this layer inside box, packed.
std::uint32_t PackedList(const std::vector<LightVolume>& lights, int layer, const Bounds& box);
// A box that every light reaches.
Bounds Everywhere();
int Count(std::uint32_t packed);
// How many of the first entries are directional.
int Directional(std::uint32_t packed);
int Index(std::uint32_t packed, int k);
}  // namespace LightSelection

}  // namespace Engine
