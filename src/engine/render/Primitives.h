#pragma once
// Procedural meshes, centred on the origin unless said otherwise. Round shapes stand on the Y axis.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace Engine::Primitives {

std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 12);
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 16);
// Base at -height/2, tip at +height/2.
std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 16);
// Total height including both caps.
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int capRings = 5);
// Lies in the XZ plane.
std::shared_ptr<Mesh> Torus(float majorRadius = 0.5f, float minorRadius = 0.2f, int segments = 24, int sides = 12);
// In the XZ plane, facing +Y, size × size, split into subdivisions² quads.
std::shared_ptr<Mesh> Plane(float size = 10.0f, int subdivisions = 10);
// In the XY plane, facing -Z (towards a camera that looks along +Z).
std::shared_ptr<Mesh> Disc(float radius = 0.5f, int segments = 32);
std::shared_ptr<Mesh> Quad(const glm::vec2& size = glm::vec2(1.0f));

// Meshes from points built at run time: a filled convex polygon (a fan from the first point), with
// normals from its winding and texture coordinates from its XY extent.
std::shared_ptr<Mesh> Polygon(const std::vector<glm::vec3>& points);

}  // namespace Engine::Primitives
