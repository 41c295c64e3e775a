/*
 * Sorts triangles into a grid over their common box, then writes them out cell by cell with a
 * tight box for each chunk. Whole triangles move and none is cut, so a chunk may reach beyond its
 * cell and chunk boxes may overlap. An empty result means that reordered was left untouched and
 * the original list is to be drawn whole. Indices are used unchecked, so they must fit the
 * vertices.
 */
#include "engine/render/MeshChunks.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::MeshChunks {

std::vector<MeshChunk> Split(const std::vector<glm::vec3>& vertices, const std::vector<std::uint32_t>& triangles,
                             std::vector<std::uint32_t>& reordered) {
    // Fewer than two triangles cannot be divided.
    if (triangles.size() < 6) return {};
    glm::vec3 lo(std::numeric_limits<float>::max());
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    for (std::uint32_t index : triangles) {
        lo = glm::min(lo, vertices[index]);
        hi = glm::max(hi, vertices[index]);
    }
    const glm::vec3 size = hi - lo;
    if (!(size.x > kCellSize || size.y > kCellSize || size.z > kCellSize)) return {};  // also not-a-number
    glm::ivec3 cells(1);
    for (int axis = 0; axis < 3; ++axis) {
        const float wanted = std::ceil(size[axis] / kCellSize);
        // A side of 20 gives ceil(2.5) = 3 cells. A side of 100 asks for 13 and gets 8, so its
        // cells are 12.5 long.
        cells[axis] = std::isfinite(wanted) ? std::clamp(static_cast<int>(wanted), 1, kMaxCellsPerAxis) : 1;
    }
    const auto cellOf = [&](std::size_t t) {
        const glm::vec3 centre =
            (vertices[triangles[t]] + vertices[triangles[t + 1]] + vertices[triangles[t + 2]]) / 3.0f;
        int cell = 0;
        // Folds the three cell numbers into one, with x varying fastest: in a 3 x 1 x 2 grid, cell
        // (2, 0, 1) becomes 1, 1, then 1 * 3 + 2 = 5.
        for (int axis = 2; axis >= 0; --axis) {
            // A flat axis has size 0 and would divide by zero; all its centres go to cell 0. At
            // the far edge f is 1, which the min below keeps in the last cell.
            const float f = size[axis] > 0.0f ? (centre[axis] - lo[axis]) / size[axis] : 0.0f;
            // A centre that is not a number or infinite goes to the first cell.
            const int c = f >= 0.0f && f <= 1.0f ? std::min(static_cast<int>(f * static_cast<float>(cells[axis])), cells[axis] - 1) : 0;
            cell = cell * cells[axis] + c;
        }
        return cell;
    };
    const int cellCount = cells.x * cells.y * cells.z;
    std::vector<std::vector<std::uint32_t>> byCell(static_cast<std::size_t>(cellCount));
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        auto& list = byCell[static_cast<std::size_t>(cellOf(t))];
        list.insert(list.end(), triangles.begin() + static_cast<std::ptrdiff_t>(t),
                    triangles.begin() + static_cast<std::ptrdiff_t>(t + 3));
    }
    std::vector<MeshChunk> chunks;
    for (const auto& list : byCell) {
        if (list.empty()) continue;
        MeshChunk chunk;
        // Counted from the start of reordered, including whatever the caller had in it before this
        // call.
        chunk.first = static_cast<std::uint32_t>(reordered.size());
        chunk.count = static_cast<std::uint32_t>(list.size());
        glm::vec3 cLo(std::numeric_limits<float>::max());
        glm::vec3 cHi(std::numeric_limits<float>::lowest());
        for (std::uint32_t index : list) {
            cLo = glm::min(cLo, vertices[index]);
            cHi = glm::max(cHi, vertices[index]);
        }
        chunk.bounds.center = (cLo + cHi) * 0.5f;
        chunk.bounds.extents = (cHi - cLo) * 0.5f;
        reordered.insert(reordered.end(), list.begin(), list.end());
        chunks.push_back(chunk);
    }
    return chunks;
}

}  // namespace Engine::MeshChunks
