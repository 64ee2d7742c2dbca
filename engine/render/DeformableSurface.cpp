/*
 * Keeps a grid of corner heights and moves those around a pressed point. Build sizes the grid and
 * has to run before heights can be read; Deform takes a world push into local space, visits the
 * corners near the point and clamps how deep they sink. Both stamp changed rows with the new
 * revision_, which is how a drawer finds them.
 */
#include "engine/render/DeformableSurface.h"

#include "engine/core/Transform.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

void DeformableSurface::Build(int columns, int rows, float cellSize) {
    columns_ = std::max(1, columns);
    rows_ = std::max(1, rows);
    cellSize_ = std::max(1e-3f, cellSize);
    // There is one more corner than cells each way: 4 x 2 cells need 5 x 3 = 15 heights.
    heights_.assign(static_cast<size_t>(columns_ + 1) * static_cast<size_t>(rows_ + 1), 0.0f);
    ++revision_;
    rowRevisions_.assign(static_cast<size_t>(rows_ + 1), revision_);
}

glm::vec2 DeformableSurface::extent() const {
    return glm::vec2(static_cast<float>(columns_), static_cast<float>(rows_)) * cellSize_;
}

float DeformableSurface::HeightAt(int column, int row) const {
    // Nothing checks the range: column must be 0..columns_ and row 0..rows_.
    return heights_[static_cast<size_t>(row) * static_cast<size_t>(columns_ + 1) +
                    static_cast<size_t>(column)];
}

bool DeformableSurface::Deform(glm::vec3 worldPoint, glm::vec3 amount) {
    if (heights_.empty() || radius <= 0.0f) return false;
    const glm::mat4 toLocal = glm::inverse(transform().LocalToWorld());
    const glm::vec3 point(toLocal * glm::vec4(worldPoint, 1.0f));
    // The w of 0 leaves out the object's position, since `amount` is a direction and not a place.
    const float push = (toLocal * glm::vec4(amount, 0.0f)).y;
    // Corner (0, 0) sits at the rectangle's -X -Z corner.
    const glm::vec2 fromCorner = glm::vec2(point.x, point.z) + extent() * 0.5f;
    if (fromCorner.x < 0.0f || fromCorner.y < 0.0f || fromCorner.x > extent().x || fromCorner.y > extent().y)
        return false;
    if (push == 0.0f) return false;

    // Rounding inwards keeps only corners within reach. With 0.5 cells, radius 0.5 and a point at
    // 1.2, 0.7 / 0.5 rounds up to 2 and 1.7 / 0.5 rounds down to 3.
    const auto firstCorner = [this](float metres) {
        return static_cast<int>(std::max(0.0f, std::ceil(metres / cellSize_)));
    };
    const auto lastCorner = [this](float metres, int most) {
        return static_cast<int>(std::min(static_cast<float>(most), std::floor(metres / cellSize_)));
    };
    const int column0 = firstCorner(fromCorner.x - radius);
    const int column1 = lastCorner(fromCorner.x + radius, columns_);
    const int row0 = firstCorner(fromCorner.y - radius);
    const int row1 = lastCorner(fromCorner.y + radius, rows_);
    const uint64_t next = revision_ + 1;
    bool moved = false;
    for (int row = row0; row <= row1; ++row) {
        bool rowMoved = false;
        for (int column = column0; column <= column1; ++column) {
            const glm::vec2 corner(static_cast<float>(column) * cellSize_,
                                   static_cast<float>(row) * cellSize_);
            const float nearness =
                1.0f - glm::dot(corner - fromCorner, corner - fromCorner) / (radius * radius);
            if (nearness <= 0.0f) continue;
            // Full at the point, with no crease where the push ends: (1 - d²/r²)².
            float& height = heights_[static_cast<size_t>(row) * static_cast<size_t>(columns_ + 1) +
                                     static_cast<size_t>(column)];
            // Halfway to the radius nearness is 0.75, so a push of -0.2 lowers the corner by 0.2 *
            // 0.5625 = 0.1125. Only sinking is limited.
            const float pushed = std::max(-maxDepth, height + push * nearness * nearness);
            // A corner already at the depth limit does not count as moved, so pressing there again
            // leaves the revision alone.
            if (pushed == height) continue;
            height = pushed;
            rowMoved = true;
        }
        if (!rowMoved) continue;
        rowRevisions_[static_cast<size_t>(row)] = next;
        moved = true;
    }
    if (moved) revision_ = next;
    return moved;
}

}  // namespace engine
