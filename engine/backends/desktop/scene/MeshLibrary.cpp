/*
 * Finds or makes the GPU mesh for each item drawn and keeps it for later frames. Of sends an item
 * to one of three caches: fixed shapes by enum value, heightfields and soft surfaces by the
 * address of their object. A heightfield is hashed on each call and rebuilt whole when the hash
 * differs, while a soft surface carries revision numbers that let CatchUp upload just the rows
 * affected. Sweep drops entries whose object is gone.
 */
#include "engine/backends/desktop/scene/MeshLibrary.h"

#include "engine/backends/desktop/mesh/ShapeMeshes.h"
#include "engine/backends/desktop/mesh/SurfaceMesh.h"
#include "engine/backends/desktop/mesh/TerrainMesh.h"
#include "engine/backends/desktop/scene/SceneFrame.h"
#include "engine/core/Object.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/render/DeformableSurface.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine {
namespace {

// Changes whenever the grid, its heights or the scale it is drawn at change.
uint64_t Signature(const HeightfieldCollider& field, glm::vec3 scale) {
    // The bytes are folded in one after another, so their order counts as well as their values.
    // All heights are read on each call, so the cost grows with the grid even when nothing
    // changed.
    uint64_t hash = 1469598103934665603ull;
    const auto mix = [&hash](const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    };
    mix(&field.columns, sizeof field.columns);
    mix(&field.rows, sizeof field.rows);
    mix(&field.cellSize, sizeof field.cellSize);
    mix(&scale, sizeof scale);
    mix(field.heights.data(), field.heights.size() * sizeof(float));
    return hash;
}

}  // namespace

MeshLibrary::MeshLibrary() = default;
MeshLibrary::~MeshLibrary() = default;

// A surface takes precedence over the shape. An item whose shape is Heightfield must carry a
// heightfield, as the pointer is followed unchecked.
const GlMesh& MeshLibrary::Of(const MeshItem& item) {
    if (item.surface) return Surface(*item.surface);
    if (item.shape == MeshShape::Heightfield) return Terrain(*item.heightfield, item.metresPerUnit);
    return Shape(item.shape);
}

const GlMesh& MeshLibrary::Shape(MeshShape shape) {
    std::unique_ptr<GlMesh>& slot = shapes_[static_cast<size_t>(shape)];
    if (!slot) slot = std::make_unique<GlMesh>(ShapeMeshes::Build(shape));
    return *slot;
}

const GlMesh& MeshLibrary::Terrain(const HeightfieldCollider& field, glm::vec3 scale) {
    const uint64_t signature = Signature(field, scale);
    // Matched by address, with one entry per grid. The entry holds one scale at a time: another
    // scale replaces the mesh and ends references to the earlier one.
    auto entry = std::find_if(terrains_.begin(), terrains_.end(),
                              [&](const TerrainEntry& e) { return e.field.Get() == &field; });
    if (entry == terrains_.end()) {
        // Ref takes a non-const pointer, hence the cast; the library uses it just to compare
        // addresses and to notice destruction.
        terrains_.push_back({Ref<HeightfieldCollider>(const_cast<HeightfieldCollider*>(&field)), 0, nullptr});
        entry = terrains_.end() - 1;
    }
    if (!entry->mesh || entry->signature != signature) {
        entry->mesh = std::make_unique<GlMesh>(TerrainMesh::Build(field, scale));
        entry->signature = signature;
    }
    return *entry->mesh;
}

const GlMesh& MeshLibrary::Surface(const DeformableSurface& surface) {
    auto entry = std::find_if(surfaces_.begin(), surfaces_.end(),
                              [&](const SurfaceEntry& e) { return e.surface.Get() == &surface; });
    if (entry == surfaces_.end()) {
        SurfaceEntry made;
        made.surface = Ref<DeformableSurface>(const_cast<DeformableSurface*>(&surface));
        surfaces_.push_back(std::move(made));
        entry = surfaces_.end() - 1;
    }
    // A new grid size changes the room per row and the buffer's size, so the whole mesh is made
    // again. The row buffer must be resized before DrawRowsOnly, which takes the room per row from
    // its size.
    if (!entry->mesh || entry->columns != surface.columns() || entry->rows != surface.rows()) {
        entry->rowLengths.assign(static_cast<size_t>(surface.rows()), 0);
        entry->mesh =
            std::make_unique<GlMesh>(SurfaceMesh::Build(surface, entry->rowLengths), GlMesh::Usage::Changing);
        entry->columns = surface.columns();
        entry->rows = surface.rows();
        entry->row.resize(SurfaceMesh::VerticesPerRow(surface));
        entry->drawn.reserve(entry->row.size() * static_cast<size_t>(surface.rows()));
        // Build has just read the current heights, so CatchUp below finds equal revisions and
        // returns at once.
        entry->revision = surface.revision();
        DrawRowsOnly(*entry);
    }
    CatchUp(surface, *entry);
    return *entry->mesh;
}

void MeshLibrary::CatchUp(const DeformableSurface& surface, SurfaceEntry& entry) {
    if (entry.revision == surface.revision()) return;
    // A row of cells lies between two rows of corners, and its triangles follow the corners of the
    // rows of cells on either side: it is redone when any of the four rows of corners moved.
    const auto moved = [&](int cornerRow) {
        // Rows of corners run from 0 to rows() inclusive, one more than the rows of cells;
        // neighbours beyond the border count as unmoved. If corner row 5 moved, cell rows 3 to 6
        // are redone.
        return cornerRow >= 0 && cornerRow <= surface.rows() &&
               surface.RowRevision(cornerRow) > entry.revision;
    };
    for (int row = 0; row < surface.rows(); ++row) {
        if (!moved(row - 1) && !moved(row) && !moved(row + 1) && !moved(row + 2)) continue;
        entry.rowLengths[static_cast<size_t>(row)] = SurfaceMesh::BuildRow(surface, row, entry.row);
        // Each row owns a fixed stretch of the buffer, so it can be overwritten in place even when
        // its count of used vertices changes.
        entry.mesh->Replace(static_cast<size_t>(row) * entry.row.size(), entry.row);
    }
    // Set after the loop, because moved() compares against the revision drawn last.
    entry.revision = surface.revision();
    DrawRowsOnly(entry);
}

void MeshLibrary::DrawRowsOnly(SurfaceEntry& entry) {
    entry.drawn.clear();
    const auto perRow = static_cast<uint32_t>(entry.row.size());
    for (size_t row = 0; row < entry.rowLengths.size(); ++row) {
        // With room for 12 vertices per row and lengths 6 and 12, the indices are 0 to 5 and then
        // 12 to 23.
        const auto first = static_cast<uint32_t>(row) * perRow;
        for (uint32_t i = 0; i < entry.rowLengths[row]; ++i) entry.drawn.push_back(first + i);
    }
    entry.mesh->DrawOnly(entry.drawn);
}

void MeshLibrary::Sweep() {
    // A grid keeps its mesh while it is out of sight, so that it is not made again in a frame.
    std::erase_if(surfaces_, [](const SurfaceEntry& e) { return !e.surface; });
    std::erase_if(terrains_, [](const TerrainEntry& e) { return !e.field; });
}

}  // namespace engine
