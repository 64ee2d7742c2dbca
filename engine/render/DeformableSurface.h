#pragma once

#include "engine/core/Component.h"
#include "engine/render/MaterialKind.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// Soft ground whose surface gives where it is pressed: wheel ruts in mud. A grid of heights over a
// rectangle centred on the object's origin in its XZ plane, `columns` by `rows` cells of
// `cellSize`; a height is how far the surface lies along the object's +Y from its origin. Lengths
// are before the object's scale. Only a look: the colliders stay as they are. State only; the
// desktop backend draws it. The grid is made by Build when the level is built, so that deforming it
// allocates nothing.
class DeformableSurface : public Component {
public:
    MaterialKind material = MaterialKind::Mud;
    glm::vec4 color{1.0f};  // RGBA 0..1, tints the material
    float radius = 0.5f;    // how far from the point a push reaches, fading smoothly to nothing there
    float maxDepth = 0.3f;  // the surface never sinks further than this below its rest height

    // Makes a flat grid at rest height 0: `columns` x `rows` cells (at least 1 each) of `cellSize`
    // (above 0). Forgets any earlier grid.
    void Build(int columns, int rows, float cellSize);
    // Pushes the heights near `worldPoint` by the part of `amount` (a world vector) along the
    // surface's up: in full at the point, fading to nothing at `radius`, and never below `maxDepth`.
    // A point outside the rectangle, or a surface not built, is left alone. True when a height moved.
    bool Deform(glm::vec3 worldPoint, glm::vec3 amount);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    float cellSize() const { return cellSize_; }
    glm::vec2 extent() const;  // the rectangle's size along X and Z
    // The grid's corners: (columns + 1) x (rows + 1), row by row along +Z, from the rectangle's
    // -X -Z corner.
    const std::vector<float>& heights() const { return heights_; }
    float HeightAt(int column, int row) const;
    // A count bumped whenever a height moves or the grid is built; RowRevision(row) is its value
    // when a corner of that row of corners last moved, so a drawer can redo only what changed since
    // the revision it last drew.
    uint64_t revision() const { return revision_; }
    uint64_t RowRevision(int row) const { return rowRevisions_[static_cast<size_t>(row)]; }

private:
    int columns_ = 0;
    int rows_ = 0;
    float cellSize_ = 1.0f;
    std::vector<float> heights_;
    std::vector<uint64_t> rowRevisions_;
    uint64_t revision_ = 0;
};

}  // namespace engine
