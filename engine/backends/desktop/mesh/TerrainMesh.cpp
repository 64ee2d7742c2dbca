/*
 * Walks a grid of heights cell by cell and emits two triangles for each, painted by how steep they
 * are. Positions go out unscaled, but steepness is measured with the scale applied, so a mesh
 * built for one scale carries the wrong shades at another.
 */
#include "engine/backends/desktop/mesh/TerrainMesh.h"

#include "engine/backends/desktop/mesh/MeshBuilder.h"
#include "engine/physics/HeightfieldCollider.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <array>
#include <cmath>

namespace engine {

MeshData TerrainMesh::Build(const HeightfieldCollider& field, glm::vec3 scale) {
    MeshData mesh;
    const int columns = field.columns;
    const int rows = field.rows;
    // Past this check every index that point computes is in range; surplus heights are ignored.
    if (columns < 2 || rows < 2 ||
        field.heights.size() < static_cast<size_t>(columns) * static_cast<size_t>(rows))
        return mesh;
    mesh.vertices.reserve(static_cast<size_t>(columns - 1) * static_cast<size_t>(rows - 1) * 6);
    MeshBuilder builder(mesh);
    const auto point = [&](int column, int row) {
        // Rows lie one after the other: with 5 columns, column 2 of row 3 is heights[17].
        const float height = field.heights[static_cast<size_t>(row) * static_cast<size_t>(columns) +
                                           static_cast<size_t>(column)];
        return glm::vec3(static_cast<float>(column) * field.cellSize, height,
                         static_cast<float>(row) * field.cellSize);
    };
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const glm::vec3 rock(0.78f, 0.74f, 0.70f);
    for (int row = 0; row + 1 < rows; ++row) {
        for (int column = 0; column + 1 < columns; ++column) {
            const glm::vec3 a = point(column, row);
            const glm::vec3 b = point(column + 1, row);
            const glm::vec3 c = point(column + 1, row + 1);
            const glm::vec3 d = point(column, row + 1);
            for (const auto& [p, q, r] : {std::array{a, b, c}, std::array{a, c, d}}) {
                const glm::vec3 across = glm::cross((q - p) * scale, (r - p) * scale);
                const float length = glm::length(across);
                // A triangle without area, as with a cellSize of 0, has no normal, and the
                // division below would give NaN.
                if (length <= 0.0f) continue;
                const glm::vec3 normal = across / length;
                // Level ground gives 0. A 45 degree slope has a normal.y of about 0.71 and gives
                // 0.73; at 0.6 and below the result stays at 1.
                const float steepness = glm::clamp((1.0f - std::abs(normal.y)) * 2.5f, 0.0f, 1.0f);
                builder.SetPaint(glm::mix(glm::vec3(1.0f), rock, steepness));
                builder.Face(p, q, r, up);
            }
        }
    }
    return mesh;
}

}  // namespace engine
