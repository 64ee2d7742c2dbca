#include "engine/backends/desktop/mesh/SurfaceMesh.h"

#include "engine/render/DeformableSurface.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <utility>

namespace engine {
namespace {

constexpr float kSunkShade = 0.72f;  // of the colour, where the ground is at its deepest

// One face looking up, its shade by how deep it lies.
void UpFace(glm::vec3 a, glm::vec3 b, glm::vec3 c, float maxDepth, MeshVertex* out) {
    glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    if (normal.y < 0.0f) {
        std::swap(b, c);
        normal = -normal;
    }
    const float depth = -(a.y + b.y + c.y) / 3.0f;
    const float sunk = maxDepth > 0.0f ? glm::clamp(depth / maxDepth, 0.0f, 1.0f) : 0.0f;
    const glm::vec3 color(glm::mix(1.0f, kSunkShade, sunk));
    out[0] = {a, normal, color, 1.0f, 1.0f};
    out[1] = {b, normal, color, 1.0f, 1.0f};
    out[2] = {c, normal, color, 1.0f, 1.0f};
}

// Which cells of the grid lie level, and where a row of cells needs corners along its edges.
class Cells {
public:
    explicit Cells(const DeformableSurface& surface) : surface_(surface) {}

    // All four corners of cell (column, row) at one height; outside the grid, nothing is level.
    bool Level(int column, int row) const {
        if (column < 0 || column >= surface_.columns() || row < 0 || row >= surface_.rows()) return false;
        const float h = surface_.HeightAt(column, row);
        return surface_.HeightAt(column + 1, row) == h && surface_.HeightAt(column, row + 1) == h &&
               surface_.HeightAt(column + 1, row + 1) == h;
    }
    // Whether the triangles of cell row `row` have a corner on column line `line`: at the ends, and
    // on either side of a cell that is not level. Outside the grid, no row has corners.
    bool Corner(int line, int row) const {
        if (row < 0 || row >= surface_.rows()) return false;
        return line == 0 || line == surface_.columns() || !Level(line - 1, row) || !Level(line, row);
    }

private:
    const DeformableSurface& surface_;
};

}  // namespace

size_t SurfaceMesh::VerticesPerRow(const DeformableSurface& surface) {
    return static_cast<size_t>(surface.columns()) * kVerticesPerCell;
}

MeshData SurfaceMesh::Build(const DeformableSurface& surface, std::span<uint32_t> rowLengths) {
    MeshData mesh;
    if (surface.heights().empty()) return mesh;
    const size_t perRow = VerticesPerRow(surface);
    mesh.vertices.resize(perRow * static_cast<size_t>(surface.rows()));
    for (int row = 0; row < surface.rows(); ++row) {
        const uint32_t length = BuildRow(
            surface, row, std::span(mesh.vertices).subspan(static_cast<size_t>(row) * perRow, perRow));
        if (static_cast<size_t>(row) < rowLengths.size()) rowLengths[static_cast<size_t>(row)] = length;
    }
    return mesh;
}

uint32_t SurfaceMesh::BuildRow(const DeformableSurface& surface, int cellRow, std::span<MeshVertex> out) {
    const glm::vec2 origin = -surface.extent() * 0.5f;
    const float cell = surface.cellSize();
    const auto corner = [&](int column, int row) {
        return glm::vec3(origin.x + static_cast<float>(column) * cell, surface.HeightAt(column, row),
                         origin.y + static_cast<float>(row) * cell);
    };
    const Cells cells(surface);
    MeshVertex* next = out.data();
    for (int column = 0; column < surface.columns();) {
        if (!cells.Level(column, cellRow)) {
            const glm::vec3 a = corner(column, cellRow);
            const glm::vec3 b = corner(column + 1, cellRow);
            const glm::vec3 c = corner(column + 1, cellRow + 1);
            const glm::vec3 d = corner(column, cellRow + 1);
            UpFace(a, b, c, surface.maxDepth, next);
            UpFace(a, c, d, surface.maxDepth, next + 3);
            next += kVerticesPerCell;
            ++column;
            continue;
        }
        // Most of a patch lies untouched, and a run of level cells is drawn with as few triangles
        // as its edges allow: its near and far edges keep every corner the neighbouring row has
        // there, so the rows meet without a crack, and it costs the rasteriser far less than a pair
        // per cell. A run never takes more vertices than its cells have.
        int end = column + 1;
        while (cells.Level(end, cellRow)) ++end;
        int nearLine = column;  // along the run's -Z edge
        int farLine = column;   // along its +Z edge
        const auto nextLine = [&](int line, int neighbourRow) {
            do {
                ++line;
            } while (line < end && !cells.Corner(line, neighbourRow));
            return line;
        };
        while (nearLine < end || farLine < end) {
            const int nearNext = nearLine < end ? nextLine(nearLine, cellRow - 1) : end + 1;
            const int farNext = farLine < end ? nextLine(farLine, cellRow + 1) : end + 1;
            if (nearNext <= farNext) {
                UpFace(corner(nearLine, cellRow), corner(nearNext, cellRow), corner(farLine, cellRow + 1),
                       surface.maxDepth, next);
                nearLine = nearNext;
            } else {
                UpFace(corner(nearLine, cellRow), corner(farNext, cellRow + 1), corner(farLine, cellRow + 1),
                       surface.maxDepth, next);
                farLine = farNext;
            }
            next += 3;
        }
        column = end;
    }
    // What the row does not need is left as triangles of no size.
    for (MeshVertex* empty = next; empty < out.data() + out.size(); ++empty) *empty = out[0];
    return static_cast<uint32_t>(next - out.data());
}

}  // namespace engine
