/*
 * Copies a mesh into a fixed Bullet triangle shape with the scale already worked into the
 * vertices. The shape reads those copies by pointer, so both are kept in one object and freed in a
 * set order; a mesh without triangles gets an empty shape.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/BulletParts.h"

namespace Engine {
namespace {

// The triangle arrays must outlive the shape that reads them.
struct MeshShape : detail::BuiltShape {
    // Members of this struct go before those of the base, so the shape is dropped by hand while
    // its arrays still stand.
    ~MeshShape() override { shape.reset(); }
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
};

}  // namespace

ShapeKey MeshCollider::Key() const {
    ShapeKey key{4};
    key.mesh = sharedMesh.get();
    // Edits to the same mesh leave its address alone and show up through the version.
    key.meshVersion = sharedMesh ? sharedMesh->version() : 0;
    return key;
}

std::unique_ptr<detail::BuiltShape> MeshCollider::BuildShape(const glm::vec3& scale) const {
    auto built = std::make_unique<MeshShape>();
    if (sharedMesh) {
        for (const glm::vec3& v : sharedMesh->vertices()) {
            const glm::vec3 p = v * scale;
            built->vertices.insert(built->vertices.end(), {p.x, p.y, p.z});
        }
        for (int sub = 0; sub < sharedMesh->subMeshCount(); ++sub) {
            for (std::uint32_t i : sharedMesh->GetTriangles(sub)) {
                if (i < sharedMesh->vertexCount()) built->indices.push_back(static_cast<int>(i));
            }
        }
        built->indices.resize(built->indices.size() / 3 * 3);
    }
    if (built->indices.empty()) {
        // Nothing to collide with; an empty shape keeps the collider's bookkeeping simple.
        built->shape = std::make_unique<btEmptyShape>();
        return built;
    }
    btIndexedMesh mesh;
    mesh.m_numTriangles = static_cast<int>(built->indices.size() / 3);
    // Bullet keeps this address, so the vectors must not grow from here on.
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(built->indices.data());
    mesh.m_triangleIndexStride = 3 * sizeof(int);
    mesh.m_numVertices = static_cast<int>(built->vertices.size() / 3);
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(built->vertices.data());
    mesh.m_vertexStride = 3 * sizeof(btScalar);
    built->arrays = std::make_unique<btTriangleIndexVertexArray>();
    built->arrays->addIndexedMesh(mesh, PHY_INTEGER);
    // The tree is built here from the filled arrays; true asks for its compact form.
    auto shape = std::make_unique<btBvhTriangleMeshShape>(built->arrays.get(), true);
    shape->setMargin(0.0f);
    built->shape = std::move(shape);
    return built;
}

}  // namespace Engine
