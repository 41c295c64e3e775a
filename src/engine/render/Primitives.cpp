/*
 * Builds meshes from a few dimensions. Box, Plane, Disc and Quad add their vertices directly,
 * while the round solids describe a profile in the (outward, up) plane and let Revolve sweep it
 * about Y. Both routes gather in a Builder, whose Triangle settles the winding from the normals,
 * so a vertex needs its final normal when it is added. Build then moves the arrays into the mesh,
 * which leaves the Builder spent. Polygon stands apart and keeps the winding its points arrive in.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/constants.hpp>

namespace Engine::Primitives {
namespace {

struct Builder {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> indices;

    std::uint32_t Add(const glm::vec3& p, const glm::vec3& n, const glm::vec2& t) {
        positions.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }

    // Adds a triangle wound so that its front faces the way its vertex normals point; the
    // surfaces below are described by their normals, so no generator has to get winding right.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // face is as long as twice the triangle's area. A plain zero test would not do: at a
        // sphere's top pole sin(pi) in float is about -9e-8, which leaves slivers.
        if (glm::dot(face, face) < 1e-14f) return;  // degenerate (a pole): nothing to draw
        const glm::vec3 n = normals[a] + normals[b] + normals[c];
        // Works while the three normals lean to the same side of the surface. The -X face of a box
        // lists its corners in the same order as +X, so its cross product points to +X, the dot is
        // negative and b and c change places.
        if (glm::dot(face, n) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }

    // Corners go round the edge in either direction. Where two neighbours meet at a pole, one half
    // vanishes and the other fills the gap.
    void QuadFace(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    std::shared_ptr<Mesh> Build(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(std::move(uv));
        mesh->SetTriangles(std::move(indices));
        return mesh;
    }
};

// A point of a profile turned around the Y axis: distance from the axis, height, and the normal in
// the (outward, up) plane.
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;
    float v;
};

// Turns each strip of profile points around the Y axis.
void Revolve(Builder& b, const std::vector<ProfilePoint>& strip, int segments) {
    const std::uint32_t first = static_cast<std::uint32_t>(b.positions.size());
    const std::uint32_t perColumn = static_cast<std::uint32_t>(strip.size());
    // One column more than there are segments: the last lies on the first but has u = 1, so the
    // texture does not run backwards across the seam. A default sphere gets 17 columns of 13
    // points.
    for (int j = 0; j <= segments; ++j) {
        const float u = static_cast<float>(j) / static_cast<float>(segments);
        const float phi = u * glm::two_pi<float>();
        const float c = std::cos(phi);
        const float s = std::sin(phi);
        for (const ProfilePoint& p : strip) {
            const glm::vec3 n = glm::normalize(glm::vec3(p.normal.x * c, p.normal.y, p.normal.x * s));
            b.Add(glm::vec3(p.radius * c, p.y, p.radius * s), n, glm::vec2(u, p.v));
        }
    }
    for (int j = 0; j < segments; ++j) {
        for (std::uint32_t i = 0; i + 1 < perColumn; ++i) {
            const std::uint32_t a = first + static_cast<std::uint32_t>(j) * perColumn + i;
            const std::uint32_t next = a + perColumn;
            b.QuadFace(a, a + 1, next + 1, next);
        }
    }
}

// Raises a count instead of refusing it, which also rules out dividing by zero: Sphere(0.5f, 0, 0)
// gets 3 segments and 2 rings.
int AtLeast(int value, int minimum) { return std::max(value, minimum); }

}  // namespace

std::shared_ptr<Mesh> Box(const glm::vec3& size) {
    Builder b;
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            const glm::vec3 n = axes[axis] * sign;
            const glm::vec3 u = axes[(axis + 1) % 3];
            const glm::vec3 v = axes[(axis + 2) % 3];
            // n has one nonzero component, so n * h keeps that half extent alone. For size (0.8,
            // 3, 0.8) the -Y face has its centre at (0, -1.5, 0), du (0, 0, 0.4) and dv (0.4, 0,
            // 0).
            const glm::vec3 centre = n * h;
            const glm::vec3 du = u * h;
            const glm::vec3 dv = v * h;
            const std::uint32_t a = b.Add(centre - du - dv, n, {0, 0});
            const std::uint32_t c1 = b.Add(centre + du - dv, n, {1, 0});
            const std::uint32_t c2 = b.Add(centre + du + dv, n, {1, 1});
            const std::uint32_t c3 = b.Add(centre - du + dv, n, {0, 1});
            b.QuadFace(a, c1, c2, c3);
        }
    }
    return b.Build("Box");
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
    segments = AtLeast(segments, 3);
    rings = AtLeast(rings, 2);
    std::vector<ProfilePoint> strip;
    for (int i = 0; i <= rings; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rings);
        const float theta = t * glm::pi<float>();
        // Goes from the bottom pole to the top: t = 0 gives (0, -1), 0.5 gives (1, 0) and 1 gives
        // (0, 1). Scaled by the radius, the normal is also the point.
        const glm::vec2 n(std::sin(theta), -std::cos(theta));
        strip.push_back({radius * n.x, radius * n.y, n, t});
    }
    Builder b;
    Revolve(b, strip, segments);
    return b.Build("Sphere");
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    segments = AtLeast(segments, 3);
    const float h = height * 0.5f;
    Builder b;
    // Each rim is added twice, once with the cap's normal and once with the side's, to keep the
    // edge hard. A cap is a strip of two points, one on the axis and one on the rim.
    Revolve(b, {{0, -h, {0, -1}, 0}, {radius, -h, {0, -1}, 1}}, segments);
    Revolve(b, {{radius, -h, {1, 0}, 0}, {radius, h, {1, 0}, 1}}, segments);
    Revolve(b, {{radius, h, {0, 1}, 0}, {0, h, {0, 1}, 1}}, segments);
    return b.Build("Cylinder");
}

std::shared_ptr<Mesh> Cone(float radius, float height, int segments) {
    segments = AtLeast(segments, 3);
    const float h = height * 0.5f;
    // At right angles to the side, which runs (-radius, height) from base to tip. Radius 0.5 and
    // height 1 give about (0.89, 0.45).
    const glm::vec2 slant = glm::normalize(glm::vec2(height, radius));
    Builder b;
    Revolve(b, {{0, -h, {0, -1}, 0}, {radius, -h, {0, -1}, 1}}, segments);
    // The tip ring has a tiny radius so every side triangle keeps its area and its normal.
    Revolve(b, {{radius, -h, slant, 0}, {radius * 1e-3f, h, slant, 1}}, segments);
    return b.Build("Cone");
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int capRings) {
    segments = AtLeast(segments, 3);
    capRings = AtLeast(capRings, 2);
    // Half the length of the straight part: radius 0.5 and height 2 give 0.5. A height below twice
    // the radius gives 0, and the result is a sphere of that radius.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<ProfilePoint> strip;
    const float total = 2.0f * half + 2.0f * radius;
    for (int i = 0; i <= capRings; ++i) {
        const float theta = static_cast<float>(i) / static_cast<float>(capRings) * glm::half_pi<float>();
        const glm::vec2 n(std::sin(theta), -std::cos(theta));
        const float y = -half + radius * n.y;
        strip.push_back({radius * n.x, y, n, (y + half + radius) / total});
    }
    // Starts at the equator again, now raised to +half. The band between the two equator rings is
    // the straight wall; when half is 0 it has no area and Triangle drops it.
    for (int i = 0; i <= capRings; ++i) {
        const float theta = glm::half_pi<float>() + static_cast<float>(i) / static_cast<float>(capRings) * glm::half_pi<float>();
        const glm::vec2 n(std::sin(theta), -std::cos(theta));
        const float y = half + radius * n.y;
        strip.push_back({radius * n.x, y, n, (y + half + radius) / total});
    }
    Builder b;
    Revolve(b, strip, segments);
    return b.Build("Capsule");
}

std::shared_ptr<Mesh> Torus(float majorRadius, float minorRadius, int segments, int sides) {
    segments = AtLeast(segments, 3);
    sides = AtLeast(sides, 3);
    std::vector<ProfilePoint> strip;
    // The circle's last point repeats its first so that v can reach 1, as u does in Revolve.
    for (int i = 0; i <= sides; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sides);
        const float a = t * glm::two_pi<float>();
        const glm::vec2 n(std::cos(a), std::sin(a));
        strip.push_back({majorRadius + minorRadius * n.x, minorRadius * n.y, n, t});
    }
    Builder b;
    Revolve(b, strip, segments);
    return b.Build("Torus");
}

std::shared_ptr<Mesh> Plane(float size, int subdivisions) {
    subdivisions = AtLeast(subdivisions, 1);
    Builder b;
    const int n = subdivisions;
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) {
            const glm::vec2 t(static_cast<float>(x) / static_cast<float>(n), static_cast<float>(z) / static_cast<float>(n));
            b.Add(glm::vec3((t.x - 0.5f) * size, 0.0f, (t.y - 0.5f) * size), {0, 1, 0}, t);
        }
    }
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            // Vertices lie row by row along x, n + 1 to a row: with 10 subdivisions the cell at x
            // = 2, z = 1 starts at 13, and the corner beyond it in z is 24.
            const auto a = static_cast<std::uint32_t>(z * (n + 1) + x);
            const auto row = static_cast<std::uint32_t>(n + 1);
            b.QuadFace(a, a + 1, a + 1 + row, a + row);
        }
    }
    return b.Build("Plane");
}

std::shared_ptr<Mesh> Disc(float radius, int segments) {
    segments = AtLeast(segments, 3);
    Builder b;
    const glm::vec3 n(0, 0, -1);
    const std::uint32_t centre = b.Add(glm::vec3(0.0f), n, {0.5f, 0.5f});
    for (int j = 0; j <= segments; ++j) {
        const float phi = static_cast<float>(j) / static_cast<float>(segments) * glm::two_pi<float>();
        const glm::vec2 d(std::cos(phi), std::sin(phi));
        b.Add(glm::vec3(d * radius, 0.0f), n, d * 0.5f + 0.5f);
    }
    for (int j = 0; j < segments; ++j) {
        b.Triangle(centre, centre + 1 + static_cast<std::uint32_t>(j), centre + 2 + static_cast<std::uint32_t>(j));
    }
    return b.Build("Disc");
}

std::shared_ptr<Mesh> Quad(const glm::vec2& size) {
    Builder b;
    const glm::vec3 n(0, 0, -1);
    const glm::vec2 h = size * 0.5f;
    const auto a = b.Add({-h.x, -h.y, 0}, n, {0, 0});
    const auto c1 = b.Add({h.x, -h.y, 0}, n, {1, 0});
    const auto c2 = b.Add({h.x, h.y, 0}, n, {1, 1});
    const auto c3 = b.Add({-h.x, h.y, 0}, n, {0, 1});
    b.QuadFace(a, c1, c2, c3);
    return b.Build("Quad");
}

std::shared_ptr<Mesh> Polygon(const std::vector<glm::vec3>& points) {
    if (points.size() < 3) throw std::invalid_argument("a polygon needs at least three points");
    std::vector<std::uint32_t> indices;
    // There are no normals yet to settle the winding by, so Builder is not used. Five points give
    // (0, 1, 2), (0, 2, 3) and (0, 3, 4).
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) indices.insert(indices.end(), {0u, i, i + 1});
    glm::vec2 lo(points[0]), hi(points[0]);
    for (const auto& p : points) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    // Keeps the division below finite when all points share an x or a y: a polygon in the XZ plane
    // gets v = 0 throughout.
    const glm::vec2 extent = glm::max(hi - lo, glm::vec2(1e-6f));
    std::vector<glm::vec2> uv;
    for (const auto& p : points) uv.push_back((glm::vec2(p) - lo) / extent);
    auto mesh = std::make_shared<Mesh>("Polygon");
    mesh->SetVertices(points);
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(indices));
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace Engine::Primitives
