/*
 * Holds geometry on the CPU and keeps its bounds and version in step with it. The setters take
 * over whole arrays and raise the version, which tells the renderer that its uploaded copy is out
 * of date. Vertices go in before triangles, because SetTriangles checks indices against the
 * vertices present at that moment. Replacing the vertices afterwards skips that check, which is
 * what IsValid is for.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/render/GpuResources.h"

namespace Engine {

// Starts with one empty sub-mesh, so SetTriangles works with its default index straight away.
Mesh::Mesh(std::string name) : name_(std::move(name)), subMeshes_(1) {}

// Defined here because the unique_ptr needs the full GpuMesh type to delete it, and the header
// only declares that type.
Mesh::~Mesh() = default;

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    vertices_ = std::move(vertices);
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    normals_ = std::move(normals);
    Touch();
}

void Mesh::SetUVs(std::vector<glm::vec2> uv) {
    uv_ = std::move(uv);
    Touch();
}

void Mesh::SetColors(std::vector<glm::vec4> colors) {
    colors_ = std::move(colors);
    Touch();
}

void Mesh::SetSubMeshCount(int count) {
    if (count < 1) throw std::invalid_argument("a mesh needs at least one sub-mesh");
    // Shrinking drops the triangle lists at the end; growing adds empty ones.
    subMeshes_.resize(static_cast<std::size_t>(count));
    Touch();
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh) {
    if (subMesh < 0 || subMesh >= subMeshCount()) throw std::out_of_range("no such sub-mesh");
    if (indices.size() % 3 != 0) throw std::invalid_argument("triangle indices must come in threes");
    // All checks come before the move below, so a rejected list leaves the mesh and its version
    // unchanged.
    for (std::uint32_t index : indices) {
        if (index >= vertices_.size()) throw std::invalid_argument("triangle index without a vertex");
    }
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(indices);
    Touch();
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) throw std::out_of_range("no such sub-mesh");
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> normals(vertices_.size(), glm::vec3(0.0f));
    for (const auto& list : subMeshes_) {
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            const glm::vec3& a = vertices_[list[i]];
            const glm::vec3& b = vertices_[list[i + 1]];
            const glm::vec3& c = vertices_[list[i + 2]];
            // Clockwise front faces in a left-handed world: this cross product points outwards.
            const glm::vec3 n = glm::cross(b - a, c - a);
            // The cross product is twice the triangle's area long. Adding it before normalising
            // lets large triangles weigh more at a shared vertex.
            normals[list[i]] += n;
            normals[list[i + 1]] += n;
            normals[list[i + 2]] += n;
        }
    }
    for (auto& n : normals) {
        const float length = glm::length(n);
        // Vertices without a triangle, or with only flat ones, have no direction to normalise and
        // get straight up.
        n = length > 0.0f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    normals_ = std::move(normals);
    Touch();
}

Bounds Bounds::Transformed(const glm::mat4& model) const {
    Bounds out;
    out.center = glm::vec3(model * glm::vec4(center, 1.0f));
    // Extents of a transformed box: the absolute matrix applied to the local extents.
    for (int row = 0; row < 3; ++row) {
        // glm stores columns first, so model[column][row] walks along one row. A quarter turn
        // about z takes extents (2, 1, 0) to (1, 2, 0).
        out.extents[row] = std::abs(model[0][row]) * extents.x + std::abs(model[1][row]) * extents.y +
                           std::abs(model[2][row]) * extents.z;
    }
    return out;
}

// A default Bounds counts as a point at the origin, so starting a union from one pulls the origin
// into the result.
Bounds Bounds::Enclosing(const Bounds& other) const {
    const glm::vec3 lo = glm::min(min(), other.min());
    const glm::vec3 hi = glm::max(max(), other.max());
    return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds{};
        return;
    }
    glm::vec3 lo(std::numeric_limits<float>::max());
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    for (const auto& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    // Only the lists are emptied; the number of sub-meshes stays.
    for (auto& list : subMeshes_) list.clear();
    bounds_ = Bounds{};
    Touch();
}

bool Mesh::IsValid() const {
    const std::size_t n = vertices_.size();
    if ((!normals_.empty() && normals_.size() != n) || (!uv_.empty() && uv_.size() != n) ||
        (!colors_.empty() && colors_.size() != n)) {
        return false;
    }
    for (const auto& list : subMeshes_) {
        for (std::uint32_t index : list) {
            if (index >= n) return false;
        }
    }
    return true;
}

// Callable on a const mesh because gpu_ is mutable: the copy is a cache and no part of the
// geometry.
GpuMesh& Mesh::EnsureGpu() const {
    if (!gpu_) gpu_ = std::make_unique<GpuMesh>();
    return *gpu_;
}

}  // namespace Engine
