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

}  // namespace

size_t SurfaceMesh::VerticesPerRow(const DeformableSurface& surface) {
    return static_cast<size_t>(surface.columns()) * kVerticesPerCell;
}

MeshData SurfaceMesh::Build(const DeformableSurface& surface) {
    MeshData mesh;
    if (surface.heights().empty()) return mesh;
    const size_t perRow = VerticesPerRow(surface);
    mesh.vertices.resize(perRow * static_cast<size_t>(surface.rows()));
    for (int row = 0; row < surface.rows(); ++row)
        BuildRow(surface, row, std::span(mesh.vertices).subspan(static_cast<size_t>(row) * perRow, perRow));
    return mesh;
}

void SurfaceMesh::BuildRow(const DeformableSurface& surface, int cellRow, std::span<MeshVertex> out) {
    const glm::vec2 origin = -surface.extent() * 0.5f;
    const float cell = surface.cellSize();
    const auto corner = [&](int column, int row) {
        return glm::vec3(origin.x + static_cast<float>(column) * cell, surface.HeightAt(column, row),
                         origin.y + static_cast<float>(row) * cell);
    };
    for (int column = 0; column < surface.columns(); ++column) {
        const glm::vec3 a = corner(column, cellRow);
        const glm::vec3 b = corner(column + 1, cellRow);
        const glm::vec3 c = corner(column + 1, cellRow + 1);
        const glm::vec3 d = corner(column, cellRow + 1);
        MeshVertex* cellVertices = &out[static_cast<size_t>(column) * kVerticesPerCell];
        UpFace(a, b, c, surface.maxDepth, cellVertices);
        UpFace(a, c, d, surface.maxDepth, cellVertices + 3);
    }
}

}  // namespace engine
