#include "engine/render/LightSelection.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"

namespace Engine {
namespace {

static_assert(Light::kMaxLights <= 8, "a light's index must fit 3 bits of the packed list");

// Slack on every reach test, so that rounding never leaves out a lamp that lights a pixel.
constexpr float kSlack = 1e-3f;

}  // namespace

LightVolume LightVolume::Of(const Light& light) {
    LightVolume v;
    v.directional = light.type == LightType::Directional;
    v.spot = light.type == LightType::Spot;
    v.position = light.transform()->position();
    v.direction = glm::normalize(light.transform()->forward());
    v.range = std::max(light.range, 1e-3f);
    const float half = glm::radians(std::clamp(light.spotAngle, 0.0f, 179.0f) * 0.5f);
    v.cosHalfAngle = std::cos(half);
    v.sinHalfAngle = std::sin(half);
    v.cullingMask = light.cullingMask;
    return v;
}

bool LightVolume::Reaches(const Bounds& box) const {
    if (directional) return true;
    // The point of the box nearest to the lamp.
    const glm::vec3 nearest = glm::clamp(position, box.min(), box.max());
    const glm::vec3 d = nearest - position;
    const float reach = range * (1.0f + kSlack) + kSlack;
    if (glm::dot(d, d) > reach * reach) return false;
    if (!spot) return true;
    // The box's bounding sphere against the cone: its centre's distance from the cone's side,
    // measured in the plane through the axis (never more than the true distance).
    const glm::vec3 v = box.center - position;
    const float along = glm::dot(v, direction);
    const float across = glm::length(v - along * direction);
    const float outside = cosHalfAngle * across - sinHalfAngle * along;
    const float radius = glm::length(box.extents);
    return outside <= radius * (1.0f + kSlack) + kSlack;
}

namespace LightSelection {

std::uint32_t PackedList(const std::vector<LightVolume>& lights, int layer, const Bounds& box) {
    std::uint32_t packed = 0;
    int count = 0;
    int directional = 0;
    // Directional lights first (a camera lists them first anyway, so the order stays the camera's).
    for (const bool wanted : {true, false}) {
        for (std::size_t i = 0; i < lights.size() && count < Light::kMaxLights; ++i) {
            const LightVolume& l = lights[i];
            if (l.directional != wanted) continue;
            if (layer < 0 || layer > 31 || !((l.cullingMask >> layer) & 1u)) continue;
            if (!l.Reaches(box)) continue;
            packed |= static_cast<std::uint32_t>(i) << (4 + 3 * count);
            ++count;
            if (wanted) ++directional;
        }
    }
    return packed | static_cast<std::uint32_t>(count) | static_cast<std::uint32_t>(directional) << 28;
}

Bounds Everywhere() {
    const float huge = std::numeric_limits<float>::max() / 4.0f;
    return Bounds{glm::vec3(0.0f), glm::vec3(huge)};
}

int Count(std::uint32_t packed) { return static_cast<int>(packed & 15u); }

int Directional(std::uint32_t packed) { return static_cast<int>(packed >> 28); }

int Index(std::uint32_t packed, int k) { return static_cast<int>((packed >> (4 + 3 * k)) & 7u); }

}  // namespace LightSelection
}  // namespace Engine
