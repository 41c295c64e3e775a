#pragma once
// Scene-wide lighting: ambient light and fog. A scene builder sets them; Reset() restores the
// defaults (no fog, a dim grey ambient).
#include <glm/glm.hpp>

namespace Engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    static inline glm::vec3 ambientLight{0.2f, 0.2f, 0.2f};
    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::Linear;
    static inline glm::vec3 fogColor{0.5f, 0.5f, 0.5f};
    static inline float fogDensity = 0.01f;
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;

    static void Reset() {
        ambientLight = {0.2f, 0.2f, 0.2f};
        fog = false;
        fogMode = FogMode::Linear;
        fogColor = {0.5f, 0.5f, 0.5f};
        fogDensity = 0.01f;
        fogStartDistance = 0.0f;
        fogEndDistance = 300.0f;
    }
};

}  // namespace Engine
