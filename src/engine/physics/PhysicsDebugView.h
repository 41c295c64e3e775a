#pragma once
// The developer view of the physics: outlines of every volume drawn with line renderers (solid
// volumes green, dynamic bodies orange, trigger volumes yellow). In development builds F9 toggles
// it; Install puts one on a persistent object.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"

namespace Engine {

class ColliderBase;
class LineRenderer;

class PhysicsDebugView : public Component {
public:
    static constexpr KeyCode kToggleKey = Keys::F1 + 8;  // F9

    struct Outline {
        std::vector<glm::vec3> points;
        glm::vec4 color{1.0f};
        bool loop = false;
    };

    // A persistent object with the view, hidden until toggled.
    static PhysicsDebugView* Install();
    // The outlines of the current world's volumes, in world space.
    static std::vector<Outline> Outlines();
    static void AddOutlines(const ColliderBase& collider, std::vector<Outline>& out);

    bool visible = false;
    float lineWidth = 0.03f;

    void LateUpdate() override;

private:
    std::vector<LineRenderer*> lines_;
};

}  // namespace Engine
