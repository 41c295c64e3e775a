#pragma once
// A lamp. Directional lights shine along their object's forward axis from infinitely far; point
// lights shine all round up to their range; spot lights shine along forward in a cone of spotAngle
// degrees (full angle) up to their range. Up to kMaxLights lights shade a camera's view (directional
// ones first, then the brightest); each object only pays for the lights that reach it.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Engine {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
public:
    static constexpr int kMaxLights = 8;

    Light() = default;
    explicit Light(LightType type) : type(type) {}

    LightType type = LightType::Point;
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    // Layers of the objects this light shades.
    std::uint32_t cullingMask = 0xFFFFFFFFu;
};

}  // namespace Engine
