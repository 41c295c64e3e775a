#pragma once
// A vertex of geometry built on the processor each frame (line strips, particle billboards), in
// world space, drawn as a triangle list.
#include <glm/glm.hpp>

namespace Engine {

struct ImmediateVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// What camera-facing geometry needs to know about the viewer.
struct ViewInfo {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    bool orthographic = false;
};

}  // namespace Engine
