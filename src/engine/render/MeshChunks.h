#pragma once
// A large triangle list (a floor, a terrain) split into spatial chunks, so that each chunk is
// culled and lit on its own: a lamp that reaches one corner of a floor is not paid for by every
// pixel of it.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace Engine {

struct MeshChunk {
    std::uint32_t first = 0;  // into the reordered indices
    std::uint32_t count = 0;  // indices, a multiple of three
    Bounds bounds;            // of the chunk's vertices, in the mesh's space
};

namespace MeshChunks {
// Lists whose box is no longer than this along every axis are drawn whole.
constexpr float kCellSize = 8.0f;
constexpr int kMaxCellsPerAxis = 8;

// Sorts the triangles into a grid of cells by their centres and appends them to reordered, cell by
// cell; returns one chunk per non-empty cell, or none when the list is small enough to draw whole.
// Each chunk starts where the one before it ends, so a run of chunks is one range of indices.
std::vector<MeshChunk> Split(const std::vector<glm::vec3>& vertices, const std::vector<std::uint32_t>& triangles,
                             std::vector<std::uint32_t>& reordered);
}  // namespace MeshChunks

}  // namespace Engine
