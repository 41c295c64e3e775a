#pragma once
// Draws the board of the current stage (piece boundaries and ring circles) and, after a shot, the
// goal cell's outline with its corner dots and a cross at the shot point. Every shape is a line
// object built from computed points (BoardGeometry).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"

namespace Spatium {

class DrawMeshes : public Engine::Component {
public:
    static constexpr std::size_t kSlots = 20;
    static constexpr float AntiZFightingPosition = -0.05f;

    std::array<Engine::Handle<Engine::GameObject>, kSlots> lines;
    std::array<Engine::Handle<Engine::GameObject>, kSlots> circles;
    std::array<Engine::Handle<Engine::GameObject>, kSlots> meshes;
    // 0..5 the goal outline and the shot cross, 10..13 the corner dots.
    std::array<Engine::Handle<Engine::GameObject>, kSlots> goals;
    // 0 the goal material, 1 the board material.
    std::array<std::shared_ptr<Engine::Material>, 2> materials;
    float thetaScale = 0.01f;
    // Makes one corner dot (the scene's dot template); none gives plain small discs.
    std::function<Engine::GameObject*()> goalCorner;

    // More than kSlots pieces or rings are drawn up to kSlots (with a warning).
    void DrawLinesAndRings(float radius, std::int32_t pieces, std::int32_t rings, float degree);
    void DrawLineGoal(float radius, std::int32_t pieces, std::int32_t rings, float degree, std::int32_t currentRing,
                      const glm::vec3& mouse);
    void DestroyLines();
    void DestroyCircles();
    void DestroyPieces();
    void DestroyGoals();
    void DrawPieces(std::int32_t pieces, float degree);

    static Engine::GameObject* DrawLine(const std::string& objectName, const glm::vec3& start, const glm::vec3& end,
                                        float width, std::shared_ptr<Engine::Material> material);
    Engine::GameObject* DrawCircleAroundAxis(float radius, float width, int axis,
                                             std::shared_ptr<Engine::Material> material);
    Engine::GameObject* DrawCirclePart(float radius, float width, std::int32_t pieces, float rotation,
                                       std::shared_ptr<Engine::Material> material, const std::string& objectName,
                                       const glm::vec3& endPosition);
    static Engine::GameObject* DrawNewQuadrangle(const std::array<glm::vec3, 4>& vertices,
                                                 const std::string& objectName,
                                                 std::shared_ptr<Engine::Material> material);

    // A straight line as an interface image under parent (none: at the top), in the parent's
    // coordinates (canvas units from its top left, y down); sprite is a texture (0: plain colour).
    // The material is not used by interface images.
    static Engine::GameObject* DrawUILine(const std::string& objectName, const glm::vec3& start, const glm::vec3& end,
                                          float width, Engine::Transform* parent,
                                          std::shared_ptr<Engine::Material> material, unsigned int sprite);

private:
    Engine::GameObject* MakePolyline(const std::string& name, std::vector<glm::vec3> points, float width,
                                     std::shared_ptr<Engine::Material> material);
    Engine::GameObject* MakeCornerDot(const glm::vec3& position, int number);
};

}  // namespace Spatium
