/*
 * Tracks which OpenGL context is in use by a generation number and keeps vertex, index and texture
 * objects tied to it. Each object stores the generation it was made in; comparing that with the
 * current one decides between reuse, re-creation and deletion. The counters are plain globals
 * without locking, and a generation must be begun before meshes or textures can be created. Mesh
 * upload also compares content versions, so an unchanged mesh costs no transfer.
 */
#include "engine/render/GpuResources.h"

#include <epoxy/gl.h>

#include <SDL.h>

#include <cstddef>

#include "engine/render/Mesh.h"

namespace Engine {
namespace Gpu {
namespace {
// Zero means no generation is open. last only grows, so a number from an ended generation is not
// handed out again.
std::uint64_t current = 0;
std::uint64_t last = 0;
void* currentContext = nullptr;
int users = 0;
}  // namespace

std::uint64_t Generation() { return SDL_GL_GetCurrentContext() != nullptr ? current : 0; }

std::uint64_t BeginGeneration() {
    void* context = SDL_GL_GetCurrentContext();
    // A further user of the same context joins the open generation and is counted; each one must
    // later call EndGeneration.
    if (current != 0 && context == currentContext) {
        ++users;
        return current;
    }
    // A different context gets a new number even if the old generation was never ended, which
    // makes all older copies stale at once.
    current = ++last;
    currentContext = context;
    users = 1;
    return current;
}

void EndGeneration(std::uint64_t generation) {
    // A late call from a user of a replaced generation must not lower the new generation's count.
    if (current != generation) return;
    if (--users <= 0) {
        current = 0;
        currentContext = nullptr;
        users = 0;
    }
}

bool IsLive(std::uint64_t generation) {
    // The app deletes its context before its frame renderer goes: without a current context
    // nothing may be called.
    return generation != 0 && generation == current && SDL_GL_GetCurrentContext() != nullptr;
}

}  // namespace Gpu

namespace {
// Interleaved vertex: position, normal, uv, colour.
struct PackedVertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};
}  // namespace

GpuMesh::~GpuMesh() {
    // Names from a dead context may by now belong to other objects in a new one, so they are
    // dropped without a GL call.
    if (!Gpu::IsLive(generation)) return;
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ebo);
}

bool GpuMesh::Sync(const Mesh& mesh) {
    if (Gpu::Generation() == 0) return false;
    // An up-to-date copy needs no upload, but one without sub-meshes still has nothing to draw.
    if (Gpu::IsLive(generation) && version == mesh.version()) return !subMeshCounts.empty();
    // Returns before the stored version changes, so a later call tries again.
    if (!mesh.IsValid()) return false;
    if (!Gpu::IsLive(generation)) {
        generation = Gpu::Generation();
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ebo);
        // The vertex array must be bound first, because it records the index buffer binding and
        // the attribute layout set below.
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
        // Twelve floats make 48 bytes per vertex, with the attributes at offsets 0, 12, 24 and 32.
        // The attribute numbers must match the inputs of the shaders that draw this mesh.
        const GLsizei stride = sizeof(PackedVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, color)));
    } else {
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    }
    version = mesh.version();

    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& colors = mesh.colors();
    std::vector<PackedVertex> packed(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        PackedVertex& v = packed[i];
        // Missing normals face -Z, towards an unrotated camera looking along +Z; missing colours
        // become opaque white, which leaves a multiplied colour unchanged.
        const glm::vec3 n = normals.empty() ? glm::vec3(0.0f, 0.0f, -1.0f) : normals[i];
        const glm::vec2 t = uv.empty() ? glm::vec2(0.0f) : uv[i];
        const glm::vec4 c = colors.empty() ? glm::vec4(1.0f) : colors[i];
        v = PackedVertex{{positions[i].x, positions[i].y, positions[i].z}, {n.x, n.y, n.z}, {t.x, t.y}, {c.r, c.g, c.b, c.a}};
    }
    std::vector<std::uint32_t> indices;
    subMeshOffsets.clear();
    subMeshCounts.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& list = mesh.GetTriangles(s);
        // The offset is read before the append: sub-meshes of 6 and 3 indices start at 0 and 6.
        subMeshOffsets.push_back(static_cast<std::uint32_t>(indices.size()));
        subMeshCounts.push_back(static_cast<std::uint32_t>(list.size()));
        indices.insert(indices.end(), list.begin(), list.end());
    }
    // A second pass, so that chunk indices come after all the plain lists and leave their offsets
    // valid. The upload has to wait for it, since Split receives the same index list.
    subMeshChunks.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        subMeshChunks.push_back(MeshChunks::Split(positions, mesh.GetTriangles(s), indices));
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    return true;
}

GpuTexture::~GpuTexture() {
    if (Gpu::IsLive(generation)) glDeleteTextures(1, &texture);
}

bool GpuTexture::IsCurrent(std::uint64_t wantedVersion) const {
    return Gpu::IsLive(generation) && version == wantedVersion;
}

// Needs a current context with an open generation. It makes only the name and leaves version
// alone, so the caller must upload the pixels and set version before IsCurrent can be relied on.
bool GpuTexture::Create() {
    if (Gpu::IsLive(generation)) return false;
    generation = Gpu::Generation();
    glGenTextures(1, &texture);
    return true;
}

}  // namespace Engine
