#pragma once
// Geometry: positions, normals, texture coordinates, colours and triangle lists, one list per
// sub-mesh (each sub-mesh takes one material slot of a MeshRenderer). Front faces are wound
// clockwise as seen from the viewer, the usual rule of a left-handed world.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

struct GpuMesh;

// Axis-aligned box.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
    // The box around this box moved by a model matrix.
    Bounds Transformed(const glm::mat4& model) const;
    // The box around this one and other.
    Bounds Enclosing(const Bounds& other) const;
};

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh");
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<glm::vec2>& uv() const { return uv_; }
    const std::vector<glm::vec4>& colors() const { return colors_; }
    std::size_t vertexCount() const { return vertices_.size(); }

    // Replacing the vertices keeps the triangles; triangles must then still fit (checked on draw).
    void SetVertices(std::vector<glm::vec3> vertices);
    // Normals, uv and colours are optional; when given they need one entry per vertex.
    void SetNormals(std::vector<glm::vec3> normals);
    void SetUVs(std::vector<glm::vec2> uv);
    void SetColors(std::vector<glm::vec4> colors);

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count);
    // Indices into the vertices, three per triangle. Throws std::invalid_argument when the count is
    // not a multiple of three or an index has no vertex; std::out_of_range for a bad sub-mesh.
    void SetTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
    const std::vector<std::uint32_t>& GetTriangles(int subMesh = 0) const;

    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    // Removes all geometry.
    void Clear();

    // Grows on every change; the renderer re-uploads when it differs from what it holds.
    std::uint64_t version() const { return version_; }
    // True when every array fits the vertex count and every index has a vertex.
    bool IsValid() const;

    // The renderer's copy on the graphics card (none until first drawn).
    GpuMesh* gpu() const { return gpu_.get(); }
    GpuMesh& EnsureGpu() const;

private:
    void Touch() { ++version_; }

    std::string name_;
    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uv_;
    std::vector<glm::vec4> colors_;
    std::vector<std::vector<std::uint32_t>> subMeshes_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
    mutable std::unique_ptr<GpuMesh> gpu_;
};

}  // namespace Engine
