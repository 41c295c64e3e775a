/*
 * Turns points computed by BoardGeometry into scene objects: line objects for boundaries, rings
 * and the goal outline, meshes for the board's pieces, and an interface image for a line on the
 * canvas. The methods that draw a whole board part keep handles to their objects in fixed slot
 * arrays, which the matching Destroy methods empty. DrawLineGoal clears its own slots before it
 * redraws; the other slot-filling methods just overwrite the handles, so the matching Destroy
 * method must run first or the old objects stay in the scene. Builders of a single shape return
 * the object and leave keeping it to the caller.
 */
#include "games/common/DrawMeshes.h"


#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "games/common/BoardGeometry.h"

#include <cmath>

namespace Spatium {

namespace {
constexpr float kLineWidth = 0.1f;

// Empty slots are skipped, and a used one is reset after its object is destroyed, so calling this
// again on a cleared array does nothing.
template <std::size_t N>
void DestroyAll(std::array<Engine::Handle<Engine::GameObject>, N>& slots) {
    for (auto& slot : slots) {
        if (slot) Engine::GameObject::Destroy(slot.Get());
        slot.Reset();
    }
}

// Keeps a count within the slot arrays: 25 gives a warning and 20, while 20 passes silently. There
// is no lower bound, so zero and negative counts come back unchanged. The 20 in the message is
// written out and has to follow kSlots.
std::int32_t Bounded(std::int32_t count, const char* what) {
    const auto limit = static_cast<std::int32_t>(DrawMeshes::kSlots);
    if (count > limit) {
        Engine::Log::Warning(std::string("a dart board draws at most 20 ") + what + ", not " + std::to_string(count));
        return limit;
    }
    return count;
}
}  // namespace

Engine::GameObject* DrawMeshes::MakePolyline(const std::string& name, std::vector<glm::vec3> points, float width,
                                             std::shared_ptr<Engine::Material> material) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    auto* line = object->AddComponent<Engine::LineRenderer>();
    line->SetPositions(std::move(points));
    line->startWidth = width;
    line->endWidth = width;
    line->material = std::move(material);
    return object;
}

// Static, so it works without a component; MakePolyline needs an instance, which is why its steps
// are repeated here for two points.
Engine::GameObject* DrawMeshes::DrawLine(const std::string& objectName, const glm::vec3& start, const glm::vec3& end,
                                         float width, std::shared_ptr<Engine::Material> material) {
    Engine::GameObject* object = Engine::GameObject::Create(objectName);
    auto* line = object->AddComponent<Engine::LineRenderer>();
    line->SetPositions({start, end});
    line->startWidth = width;
    line->endWidth = width;
    line->material = std::move(material);
    return object;
}

Engine::GameObject* DrawMeshes::DrawCircleAroundAxis(float radius, float width, int axis,
                                                     std::shared_ptr<Engine::Material> material) {
    static const char* const kNames[] = {"CircleX", "CircleY", "CircleZ"};
    auto points = BoardGeometry::CirclePoints(radius, thetaScale, axis);
    // An axis without points still yields an object, unnamed and with an empty line, so callers
    // get no null. Returning here also keeps such an axis from indexing kNames below.
    if (!points) {
        Engine::Log::Warning("drawLine run in default switch");
        return MakePolyline("", {}, width, std::move(material));
    }
    return MakePolyline(kNames[axis], std::move(*points), width, std::move(material));
}

Engine::GameObject* DrawMeshes::DrawCirclePart(float radius, float width, std::int32_t pieces, float rotation,
                                               std::shared_ptr<Engine::Material> material,
                                               const std::string& objectName, const glm::vec3& endPosition) {
    return MakePolyline(objectName, BoardGeometry::ArcPoints(radius, thetaScale, pieces, rotation, endPosition), width,
                        std::move(material));
}

void DrawMeshes::DrawLinesAndRings(float radius, std::int32_t pieces, std::int32_t rings, float degree) {
    const auto ends = BoardGeometry::BoundaryLineEnds(radius, Bounded(pieces, "pieces"), degree);
    for (std::size_t i = 0; i < ends.size(); ++i) {
        lines[i] = DrawLine("Line" + std::to_string(i + 1), glm::vec3(0.0f), ends[i], kLineWidth, materials[1]);
    }
    const std::int32_t ringCount = Bounded(rings, "rings");
    for (std::int32_t i = 1; i <= ringCount; ++i) {
        // The spacing divides by the requested ring count, not the bounded one, so rings keep
        // their true radii. Radius 5 with 5 rings gives 1, 2, 3, 4 and 5; with 25 rings the step
        // is 0.2 and the 20 drawn reach 4. With zero rings the loop never runs, so nothing is
        // divided by zero.
        circles[static_cast<std::size_t>(i - 1)] = DrawCircleAroundAxis(
            radius / static_cast<float>(rings) * static_cast<float>(i), kLineWidth, 2, materials[1]);
    }
}

Engine::GameObject* DrawMeshes::MakeCornerDot(const glm::vec3& position, int number) {
    // Both an unset goalCorner and one that returns null lead to the plain disc. Either way the
    // dot gets the goal material, and its name, position, rotation and scale are set below,
    // overriding what the template had.
    Engine::GameObject* dot = goalCorner ? goalCorner() : nullptr;
    if (!dot) {
        dot = Engine::GameObject::Create("GoalDot");
        dot->AddComponent<Engine::MeshRenderer>(Engine::Primitives::Disc(1.0f, 24), materials[0]);
    } else if (auto* renderer = dot->GetComponent<Engine::MeshRenderer>()) {
        renderer->SetMaterial(materials[0]);
    }
    dot->SetName("GoalDot" + std::to_string(number));
    dot->transform()->SetPosition(position);
    // The identity rotation: glm's quaternion constructor takes w first.
    dot->transform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    dot->transform()->SetLocalScale(glm::vec3(0.1f));
    return dot;
}

void DrawMeshes::DrawLineGoal(float radius, std::int32_t pieces, std::int32_t rings, float degree,
                              std::int32_t currentRing, const glm::vec3& mouse) {
    const BoardGeometry::GoalOutline goal =
        BoardGeometry::GoalOutlineOf(radius, pieces, rings, degree, currentRing, mouse, thetaScale);
    DestroyGoals();
    // The dots go to slots 10 to 13 and are named GoalDot1 to GoalDot4, which leaves the lower
    // slots to the outline and the cross.
    for (int i = 0; i < 4; ++i) goals[static_cast<std::size_t>(10 + i)] = MakeCornerDot(goal.corners[static_cast<std::size_t>(i)], i + 1);
    const auto& goalMaterial = materials[0];
    goals[0] = DrawLine("GoalLine1", goal.radialSide1[0], goal.radialSide1[1], kLineWidth, goalMaterial);
    goals[1] = DrawLine("GoalLine2", goal.radialSide2[0], goal.radialSide2[1], kLineWidth, goalMaterial);
    goals[2] = MakePolyline("GoalLine3", goal.outerArc, kLineWidth, goalMaterial);
    goals[3] = MakePolyline("GoalLine4", goal.innerArc, kLineWidth, goalMaterial);
    // The cross is optional, and this one test stands for both of its lines: GoalOutlineOf has to
    // fill crossVertical whenever it fills crossHorizontal. Without a cross, slots 4 and 5 stay
    // empty after DestroyGoals.
    if (goal.crossHorizontal) {
        goals[4] = DrawLine("GoalLine5", (*goal.crossHorizontal)[0], (*goal.crossHorizontal)[1], kLineWidth, goalMaterial);
        goals[5] = DrawLine("GoalLine6", (*goal.crossVertical)[0], (*goal.crossVertical)[1], kLineWidth, goalMaterial);
    }
}

void DrawMeshes::DestroyLines() { DestroyAll(lines); }
void DrawMeshes::DestroyCircles() { DestroyAll(circles); }
void DrawMeshes::DestroyPieces() { DestroyAll(meshes); }
void DrawMeshes::DestroyGoals() { DestroyAll(goals); }

void DrawMeshes::DrawPieces(std::int32_t pieces, float degree) {
    const auto quads = BoardGeometry::PieceQuadrangles(Bounded(pieces, "pieces"), degree);
    for (std::size_t i = 0; i < quads.size(); ++i) {
        meshes[i] = DrawNewQuadrangle(quads[i], "trapezoid" + std::to_string(i + 1), materials[1]);
    }
}

Engine::GameObject* DrawMeshes::DrawNewQuadrangle(const std::array<glm::vec3, 4>& vertices,
                                                  const std::string& objectName,
                                                  std::shared_ptr<Engine::Material> material) {
    auto mesh = std::make_shared<Engine::Mesh>(objectName + "Mesh");
    mesh->SetVertices({vertices.begin(), vertices.end()});
    // Two triangles share the diagonal from corner 0 to corner 2, so the corners must come in
    // order around the outline; a crossed order would fold the shape. Normals and bounds are
    // derived from this data and so are computed after it.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    Engine::GameObject* object = Engine::GameObject::Create(objectName);
    object->AddComponent<Engine::MeshRenderer>(std::move(mesh), std::move(material));
    return object;
}

Engine::GameObject* DrawMeshes::DrawUILine(const std::string& objectName, const glm::vec3& start,
                                           const glm::vec3& end, float width, Engine::Transform* parent,
                                           std::shared_ptr<Engine::Material>, unsigned int sprite) {
    Engine::GameObject* object = Engine::GameObject::Create(objectName, parent);
    auto* rect = Engine::RectOf(object);
    const glm::vec2 d(end.x - start.x, end.y - start.y);
    rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
    // Images turn about their centre: centred between the ends, turned by the line's angle, the
    // image runs from start to end.
    rect->pivot = {0.5f, 0.5f};
    // For start (10, 20) and end (40, 60), d is (30, 40): the centre lands at (25, 40), the image
    // is 50 long, and the angle is about 53.13 degrees. The z values play no part.
    rect->anchoredPosition = glm::vec2(start.x, start.y) + d * 0.5f;
    rect->sizeDelta = {glm::length(d), width};
    // 57.29578 turns radians into degrees. atan2 handles vertical lines without a division by zero
    // and keeps the direction from start to end.
    object->transform()->SetLocalEulerAngles({0.0f, 0.0f, std::atan2(d.y, d.x) * 57.29578f});
    auto* image = object->AddComponent<Engine::Image>();
    image->texture = sprite;
    image->color = {0.6f, 0.6f, 0.6f, 1.0f};
    return object;
}

}  // namespace Spatium
