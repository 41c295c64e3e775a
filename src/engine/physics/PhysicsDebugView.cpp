/*
 * Draws physics volumes as wire outlines, taken from the volume components and their transforms,
 * not from Bullet's own objects. While the view is visible, each LateUpdate rebuilds the outlines
 * of the current world's volumes and hands them to a pool of LineRenderers on the same object.
 * AddOutlines chooses the drawing by the volume's type; Arc, Stadium, Corners and BoxOutline yield
 * the points. An outline says itself whether its line must be closed, because a box path already
 * covers its edges while round shapes leave the last piece to the renderer.
 */
#include "engine/physics/PhysicsDebugView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"

namespace Engine {
namespace {

constexpr int kCircleSegments = 32;
constexpr float kPi = 3.14159265f;
const glm::vec4 kSolid{0.3f, 1.0f, 0.4f, 1.0f};
const glm::vec4 kDynamic{1.0f, 0.55f, 0.15f, 1.0f};
const glm::vec4 kTrigger{1.0f, 0.9f, 0.2f, 1.0f};

// A closed curve: points at angles from a to b around centre, in the plane of u and v.
void Arc(std::vector<glm::vec3>& out, const glm::vec3& centre, const glm::vec3& u, const glm::vec3& v, float a, float b,
         int segments) {
    // Both ends get a point, so the arc adds segments + 1 points. A full turn therefore repeats
    // its first point at the end, and callers that draw a closed loop drop it again.
    for (int i = 0; i <= segments; ++i) {
        const float t = a + (b - a) * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back(centre + u * std::cos(t) + v * std::sin(t));
    }
}

// A capsule's outline in the plane of its axis and one side direction (both scaled).
std::vector<glm::vec3> Stadium(const glm::vec3& centre, const glm::vec3& axis, const glm::vec3& side, float halfLine) {
    std::vector<glm::vec3> points;
    const glm::vec3 top = centre + glm::normalize(axis) * halfLine;
    const glm::vec3 bottom = centre - glm::normalize(axis) * halfLine;
    // The upper arc runs from +side over the top to -side, the lower one from -side under the
    // bottom back to +side. The jump between them is one straight flank, and the outline's loop
    // flag draws the other. With 16 segments each that makes 34 points.
    Arc(points, top, side, axis, 0.0f, kPi, kCircleSegments / 2);
    Arc(points, bottom, side, axis, kPi, 2.0f * kPi, kCircleSegments / 2);
    return points;
}

void BoxOutline(const std::vector<glm::vec3>& c, const glm::vec4& color, std::vector<PhysicsDebugView::Outline>& out) {
    // One path over all twelve edges of corners 0-3 (bottom) and 4-7 (top).
    static const int path[] = {0, 1, 2, 3, 0, 4, 5, 1, 5, 6, 2, 6, 7, 3, 7, 4};
    // Sixteen indices give fifteen pieces for twelve edges; the uprights 1-5, 2-6 and 3-7 are
    // walked twice. The loop stays off because closing from 4 to 0 would only retrace the first
    // upright.
    PhysicsDebugView::Outline o{{}, color, false};
    for (int i : path) o.points.push_back(c[i]);
    out.push_back(std::move(o));
}

std::vector<glm::vec3> Corners(const Transform& t, const glm::vec3& center, const glm::vec3& half) {
    // The order must fit the path in BoxOutline: 0-3 go round the bottom and 4-7 lie above them in
    // the same order.
    const glm::vec3 local[8] = {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1},
                                {-1, 1, -1},  {1, 1, -1},  {1, 1, 1},  {-1, 1, 1}};
    std::vector<glm::vec3> corners;
    for (const glm::vec3& l : local) corners.push_back(t.TransformPoint(center + l * half));
    return corners;
}

}  // namespace

PhysicsDebugView* PhysicsDebugView::Install() {
    World* world = World::Current();
    if (!world) return nullptr;
    GameObject* object = GameObject::Create("PhysicsDebugView");
    world->DontDestroyOnLoad(object);
    return object->AddComponent<PhysicsDebugView>();
}

// Appends to the list without clearing it. A sphere adds three outlines, a 3D capsule two and the
// other known types one; a type not tested here adds none.
void PhysicsDebugView::AddOutlines(const ColliderBase& collider, std::vector<Outline>& out) {
    const Transform& t = *collider.transform();
    // The trigger colour wins over the body's. IsDynamic holds only for the volume that gives a
    // body its shape, so further volumes of a moving body get the solid colour.
    const glm::vec4 color = collider.isTrigger ? kTrigger : PhysicsWorld::IsDynamic(collider) ? kDynamic : kSolid;
    // Absolute values, so a mirrored object with a negative scale still gets positive radii and
    // lengths.
    const glm::vec3 scale = glm::abs(t.lossyScale());
    const glm::quat q = t.rotation();
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        BoxOutline(Corners(t, box->center, box->size * 0.5f), color, out);
    } else if (const auto* ball = dynamic_cast<const SphereCollider*>(&collider)) {
        const glm::vec3 c = t.TransformPoint(ball->center);
        // A ball stays round under uneven scale by taking the largest axis: radius 0.5 under scale
        // (1, 2, 3) becomes 1.5.
        const float r = ball->radius * std::max({scale.x, scale.y, scale.z});
        const glm::vec3 axes[3] = {q * glm::vec3(r, 0, 0), q * glm::vec3(0, r, 0), q * glm::vec3(0, 0, r)};
        for (int i = 0; i < 3; ++i) {
            Outline o{{}, color, true};
            Arc(o.points, c, axes[i], axes[(i + 1) % 3], 0.0f, 2.0f * kPi, kCircleSegments);
            o.points.pop_back();
            out.push_back(std::move(o));
        }
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        const int a = std::clamp(capsule->direction, 0, 2);
        // The two axes across the capsule set its thickness, again by the larger scale. For
        // direction 1 (Y) these are indices 2 and 0.
        const float r = capsule->radius * std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
        // The height includes both caps: height 2 and radius 0.5 at scale 1 leave a straight half
        // of 0.5. A height below the diameter would go negative, so it stops at zero and the
        // outline becomes a circle.
        const float halfLine = std::max(capsule->height * scale[a] * 0.5f - r, 0.0f);
        glm::vec3 axis(0.0f);
        axis[a] = 1.0f;
        glm::vec3 s1(0.0f);
        s1[(a + 1) % 3] = r;
        glm::vec3 s2(0.0f);
        s2[(a + 2) % 3] = r;
        const glm::vec3 c = t.TransformPoint(capsule->center);
        // The axis is scaled by the radius because Stadium also uses its length for the height of
        // the caps. Two outlines at right angles show the capsule from all round.
        for (const glm::vec3& side : {s1, s2}) out.push_back({Stadium(c, q * (axis * r), q * side, halfLine), color, true});
    } else if (dynamic_cast<const MeshCollider*>(&collider)) {
        // A mesh is shown by its bounding box only. The bounds are used as they are, without
        // passing the corners through the transform again.
        const Bounds b = collider.bounds();
        std::vector<glm::vec3> corners;
        const glm::vec3 local[8] = {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1},
                                    {-1, 1, -1},  {1, 1, -1},  {1, 1, 1},  {-1, 1, 1}};
        for (const glm::vec3& l : local) corners.push_back(b.center + l * b.extents);
        BoxOutline(corners, color, out);
    } else if (const auto* rect = dynamic_cast<const BoxCollider2D*>(&collider)) {
        const glm::vec3 corners[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        Outline o{{}, color, true};
        for (const glm::vec3& l : corners) {
            o.points.push_back(t.TransformPoint(glm::vec3(rect->offset, 0.0f) + l * glm::vec3(rect->size * 0.5f, 0.0f)));
        }
        out.push_back(std::move(o));
    } else if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&collider)) {
        const float r = circle->radius * std::max(scale.x, scale.y);
        Outline o{{}, color, true};
        Arc(o.points, t.TransformPoint(glm::vec3(circle->offset, 0.0f)), glm::vec3(r, 0, 0), glm::vec3(0, r, 0), 0.0f,
            2.0f * kPi, kCircleSegments);
        o.points.pop_back();
        out.push_back(std::move(o));
    } else if (const auto* capsule2D = dynamic_cast<const CapsuleCollider2D*>(&collider)) {
        const glm::vec2 size = capsule2D->size * glm::vec2(scale);
        const bool vertical = capsule2D->direction == CapsuleCollider2D::Direction::Vertical;
        const float r = (vertical ? size.x : size.y) * 0.5f;
        const float halfLine = std::max((vertical ? size.y : size.x) * 0.5f - r, 0.0f);
        const glm::vec3 axis = q * (vertical ? glm::vec3(0, r, 0) : glm::vec3(r, 0, 0));
        // The minus sign keeps side and axis in the same turning sense as in the upright case, so
        // both outlines run the same way round.
        const glm::vec3 side = q * (vertical ? glm::vec3(r, 0, 0) : glm::vec3(0, -r, 0));
        out.push_back({Stadium(t.TransformPoint(glm::vec3(capsule2D->offset, 0.0f)), axis, side, halfLine), color, true});
    }
}

std::vector<PhysicsDebugView::Outline> PhysicsDebugView::Outlines() {
    std::vector<Outline> out;
    World* world = World::Current();
    if (!world) return out;
    for (const ColliderBase* c : world->Subsystem<PhysicsWorld>().colliders()) AddOutlines(*c, out);
    return out;
}

void PhysicsDebugView::LateUpdate() {
#ifdef SPATIUM_DEV_BUILD
    // Only development builds read the key; elsewhere the view follows whatever code sets in
    // visible.
    if (InputManager::Instance().GetKeyDown(kToggleKey)) visible = !visible;
#endif
    const std::vector<Outline> outlines = visible ? Outlines() : std::vector<Outline>{};
    // The pool only grows. Renderers are reused from frame to frame, so a line has no fixed volume
    // and gets its points, colour and width anew each time.
    while (lines_.size() < outlines.size()) {
        LineRenderer* line = gameObject()->AddComponent<LineRenderer>();
        line->useWorldSpace = true;
        lines_.push_back(line);
    }
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        LineRenderer* line = lines_[i];
        if (i >= outlines.size()) {
            // Renderers beyond the present outlines are emptied, not removed. Hiding the view goes
            // the same way, since it leaves an empty outline list.
            line->SetPositionCount(0);
            continue;
        }
        line->SetPositions(outlines[i].points);
        line->loop = outlines[i].loop;
        line->startColor = line->endColor = outlines[i].color;
        line->startWidth = line->endWidth = lineWidth;
    }
}

}  // namespace Engine
