#pragma once
// Graphics-card copies of meshes and textures. They belong to one OpenGL context: the first scene
// renderer made in a context starts a new context generation (later ones in the same context share
// it), the last one to go ends it, and a copy from an older generation is neither used nor deleted
// (its context, and with it the object, is gone).
#include <cstdint>
#include <vector>

#include "engine/render/MeshChunks.h"

namespace Engine {

class Mesh;

namespace Gpu {
// Generation of the current OpenGL context; 0 while there is none.
std::uint64_t Generation();
std::uint64_t BeginGeneration();  // in the current context
void EndGeneration(std::uint64_t generation);
// True when an object made in this generation can still be used and deleted.
bool IsLive(std::uint64_t generation);
}  // namespace Gpu

struct GpuMesh {
    std::uint64_t generation = 0;
    std::uint64_t version = 0;
    unsigned vao = 0;
    unsigned vbo = 0;
    unsigned ebo = 0;
    std::vector<std::uint32_t> subMeshOffsets;  // first index of each sub-mesh
    std::vector<std::uint32_t> subMeshCounts;
    // Per sub-mesh, its triangles again as spatial chunks after all sub-meshes (none for small ones).
    std::vector<std::vector<MeshChunk>> subMeshChunks;
    ~GpuMesh();
    // Uploads the mesh when it changed or belongs to an older context; false when it cannot be drawn.
    bool Sync(const Mesh& mesh);
};

struct GpuTexture {
    std::uint64_t generation = 0;
    std::uint64_t version = 0;
    unsigned texture = 0;
    ~GpuTexture();
    bool IsCurrent(std::uint64_t wantedVersion) const;
    // Makes the texture name exist in the current generation; true when it was (re)created.
    bool Create();
};

}  // namespace Engine
