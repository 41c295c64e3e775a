/*
 * Builds meshes in two ways: Lathe sweeps a profile round the up axis for the shell and the nut,
 * AddBox adds boxes for the car. Both append to one vertex list shared by the parts of a mesh and
 * offset their indices by its size at entry, while each part has its own index list. Finish turns
 * each index list into a sub-mesh, so the order in which the lists are passed fixes the numbers
 * that materials are matched to.
 */
#include "games/shell/ShellMeshes.h"

#include <cmath>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace Spatium::ShellMeshes {

namespace {

constexpr float kPi = 3.14159265358979f;

// A surface of revolution about +y: profile(v) gives (radius, height) for v in [0, 1], ridge(v, a)
// scales the radius at the angle a. Triangles wind clockwise seen from outside.
void Lathe(std::vector<glm::vec3>& vertices, std::vector<std::uint32_t>& triangles, int rings, int segments,
           const std::function<glm::vec2(float)>& profile, const std::function<float(float, float)>& ridge) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i <= rings; ++i) {
        const float v = static_cast<float>(i) / static_cast<float>(rings);
        const glm::vec2 p = profile(v);
        // Runs to segments inclusive: the last vertex of a ring repeats the place of the first, so
        // a row has segments + 1 vertices and no triangle has to wrap round.
        for (int j = 0; j <= segments; ++j) {
            const float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
            const float r = p.x * ridge(v, a);
            vertices.emplace_back(r * std::cos(a), p.y, r * std::sin(a));
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            // a and b are the same angle on two neighbouring rings. With base 0, 56 segments, i =
            // 1 and j = 2, a row is 57, a is 59 and b is 116, which gives (59, 60, 116) and (60,
            // 117, 116).
            const std::uint32_t a = base + static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(j);
            const std::uint32_t b = a + row;
            triangles.insert(triangles.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
}

std::shared_ptr<Engine::Mesh> Finish(const char* name, std::vector<glm::vec3> vertices,
                                     std::vector<std::vector<std::uint32_t>> subMeshes) {
    auto mesh = std::make_shared<Engine::Mesh>(name);
    mesh->SetVertices(std::move(vertices));
    mesh->SetSubMeshCount(static_cast<int>(subMeshes.size()));
    for (std::size_t i = 0; i < subMeshes.size(); ++i) mesh->SetTriangles(std::move(subMeshes[i]), static_cast<int>(i));
    // Normals and bounds are derived from the geometry, so they come after the vertices and all
    // triangles are set.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

void AddBox(std::vector<glm::vec3>& v, std::vector<std::uint32_t>& t, glm::vec3 c, glm::vec3 h) {
    const auto base = static_cast<std::uint32_t>(v.size());
    // Separate corners per face so the normals stay flat.
    const glm::vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int f = 0; f < 6; ++f) {
        const glm::vec3 axis = n[f];
        // u must not be parallel to the axis, or the cross product below would be zero: the top
        // and bottom faces therefore take x, the others y.
        const glm::vec3 u = std::fabs(axis.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 w = glm::cross(axis, u);
        const std::uint32_t s = base + static_cast<std::uint32_t>(f) * 4u;
        for (const glm::vec2 k : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
            // h holds half sizes, multiplied component by component: the car body's c.y = 0.45 and
            // h.y = 0.22 put it between 0.23 and 0.67.
            v.push_back(c + h * (axis + u * k.x + w * k.y));
        }
        t.insert(t.end(), {s, s + 2, s + 1, s, s + 3, s + 2});
    }
}

}  // namespace

std::shared_ptr<Engine::Mesh> Shell(float radius, float height) {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> triangles;
    // From the top (v = 0) to a slightly flared rim (v = 1).
    auto profile = [&](float v) {
        const float t = v * kPi * 0.5f;
        // The sine reaches 1 at the rim, and from v = 0.85 on a linear term adds up to 0.075, so a
        // radius of 0.28 ends at 0.301.
        const float flare = v > 0.85f ? (v - 0.85f) * 0.5f : 0.0f;
        return glm::vec2(radius * (std::sin(t) + flare), height * std::cos(t));
    };
    // Ribs running from the top to the rim, strongest halfway down.
    auto ribs = [](float v, float a) { return 1.0f + 0.07f * std::sin(v * kPi) * std::cos(14.0f * a); };
    // 56 segments sample each of the 14 ribs at four angles, where the cosine is 1, 0, -1 and 0.
    // With 14 segments every sample would hit a crest and the ribs would vanish.
    Lathe(vertices, triangles, 18, 56, profile, ribs);
    return Finish("Shell", std::move(vertices), {std::move(triangles)});
}

std::shared_ptr<Engine::Mesh> Nut(float radius) {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> body;
    std::vector<std::uint32_t> base;
    // The body: round below, drawn to a short point on top.
    auto bodyProfile = [&](float v) {
        const float t = v * kPi;
        // The last factor grows from 0.75 at the top to 1 at the bottom, which narrows the upper
        // half only slightly more than a sphere.
        const float r = radius * std::sin(t) * (1.0f - 0.25f * (1.0f - v) * (1.0f - v));
        return glm::vec2(r, radius * 1.15f * (1.0f + std::cos(t)) * 0.5f * 1.9f + 0.0f);
    };
    Lathe(vertices, body, 16, 28, bodyProfile, [](float, float) { return 1.0f; });
    // A pale, slightly wider band round the bottom.
    auto baseProfile = [&](float v) {
        // Follows the last 28 percent of the body's curve with the same height formula, so both
        // end at y = 0. Even where the ridge dips, the band stays outside the body: 1.04 * 0.98 is
        // about 1.019.
        const float t = kPi * (0.72f + 0.28f * v);
        return glm::vec2(radius * 1.04f * std::sin(t), radius * 1.15f * (1.0f + std::cos(t)) * 0.5f * 1.9f);
    };
    Lathe(vertices, base, 6, 28, baseProfile, [](float, float a) { return 1.0f + 0.02f * std::cos(9.0f * a); });
    return Finish("Nut", std::move(vertices), {std::move(body), std::move(base)});
}

std::shared_ptr<Engine::Mesh> CarBody(int variant) {
    std::vector<glm::vec3> v;
    std::vector<std::uint32_t> body;
    std::vector<std::uint32_t> glass;
    std::vector<std::uint32_t> wheels;
    // Variant 1 gets the longer body, variant 2 the longer cabin, set further back; another value
    // gives the plain car.
    const float length = variant == 1 ? 2.6f : 2.1f;
    const float cabin = variant == 2 ? 0.9f : 0.55f;
    AddBox(v, body, {0, 0.45f, 0}, {0.55f, 0.22f, length * 0.5f});
    AddBox(v, glass, {0, 0.85f, variant == 2 ? -0.2f : -0.05f}, {0.48f, 0.2f, cabin});
    // The axles follow the body's length: z is 0.672 for 2.1 and 0.832 for 2.6. Centre height and
    // half height are both 0.22, so the wheels stand on y = 0.
    for (const float z : {-length * 0.32f, length * 0.32f}) {
        for (const float x : {-0.5f, 0.5f}) AddBox(v, wheels, {x, 0.22f, z}, {0.1f, 0.22f, 0.22f});
    }
    return Finish("Car", std::move(v), {std::move(body), std::move(glass), std::move(wheels)});
}

}  // namespace Spatium::ShellMeshes
