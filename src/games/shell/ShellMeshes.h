#pragma once
// The shell game's own geometry, made in code: a ribbed walnut-half shell, a hazelnut, the
// little cars of the street.
#include <memory>

namespace Engine {
class Mesh;
}

namespace Spatium::ShellMeshes {

// A dome open at the bottom, radius and height in local units, the up axis its top.
std::shared_ptr<Engine::Mesh> Shell(float radius = 0.28f, float height = 0.3f);
// A hazelnut standing on its base: the brown body (sub-mesh 0) and its pale base (sub-mesh 1).
std::shared_ptr<Engine::Mesh> Nut(float radius = 0.12f);
// A toy car facing +z; variant 0..2 changes its body's shape.
std::shared_ptr<Engine::Mesh> CarBody(int variant);

}  // namespace Spatium::ShellMeshes
