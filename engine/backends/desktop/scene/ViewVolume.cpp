/*
 * Culls meshes against a camera's six planes. The constructor extracts the planes from the matrix,
 * and `MayShow` tests a sphere or, for height grids, an oriented box through `BoxMayShow`. Both
 * tests err towards showing: a shape outside near a corner of the view may still pass.
 */
#include "engine/backends/desktop/scene/ViewVolume.h"

#include "engine/physics/HeightfieldCollider.h"
#include "engine/render/DeformableSurface.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {
namespace {

// A sphere around the unit mesh wherever its origin sits (centred or standing on it).
float RadiusOf(const MeshItem& item) {
    // A unit mesh's points lie within 1 of its origin on each axis, so the summed axis lengths
    // bound their distance even under uneven scale. An unscaled mesh gets radius 3.
    return glm::length(glm::vec3(item.model[0])) + glm::length(glm::vec3(item.model[1])) +
           glm::length(glm::vec3(item.model[2]));
}

struct HeightRange {
    float low = 0.0f;
    float high = 0.0f;
};

HeightRange RangeOf(const std::vector<float>& heights) {
    // No heights count as a flat grid at 0, as `minmax_element` would return an end iterator that
    // must not be read.
    if (heights.empty()) return {};
    const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
    return {*low, *high};
}

}  // namespace

ViewVolume::ViewVolume(const glm::mat4& m) {
    // glm stores columns, so the rows are gathered by hand.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // A point is inside when -w <= x, y, z <= w in clip space; each inequality is one plane. The
    // near plane, row3 + row2, assumes OpenGL's -1..1 depth.
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    // Scaling all four parts makes the plane equation give true distances: (0, 0, 2, -10) becomes
    // (0, 0, 1, -5).
    for (glm::vec4& plane : planes_) plane /= glm::length(glm::vec3(plane));
}

bool ViewVolume::MayShow(const MeshItem& item) const {
    if (item.shape == MeshShape::Heightfield) {
        // The grid's own space, as its mesh is built: a soft surface centred on its origin, a
        // heightfield from its origin along +X and +Z.
        if (const DeformableSurface* surface = item.surface) {
            const glm::vec2 half = surface->extent() * 0.5f;
            const HeightRange range = RangeOf(surface->heights());
            return BoxMayShow(item.model, {-half.x, range.low, -half.y}, {half.x, range.high, half.y});
        }
        if (const HeightfieldCollider* field = item.heightfield) {
            const HeightRange range = RangeOf(field->heights);
            // Five columns span four cells, 8 m at a cell size of 2; the clamp keeps an empty grid
            // from a negative width.
            const float width = static_cast<float>(std::max(0, field->columns - 1)) * field->cellSize;
            const float depth = static_cast<float>(std::max(0, field->rows - 1)) * field->cellSize;
            return BoxMayShow(item.model, {0.0f, range.low, 0.0f}, {width, range.high, depth});
        }
        // With no grid to measure, the item is kept.
        return true;
    }
    const glm::vec3 center(item.model[3]);
    const float radius = RadiusOf(item);
    for (const glm::vec4& plane : planes_) {
        if (glm::dot(glm::vec3(plane), center) + plane.w < -radius) return false;
    }
    return true;
}

bool ViewVolume::BoxMayShow(const glm::mat4& model, glm::vec3 low, glm::vec3 high) const {
    const glm::vec3 center(model * glm::vec4((low + high) * 0.5f, 1.0f));
    const glm::vec3 half = (high - low) * 0.5f;
    for (const glm::vec4& plane : planes_) {
        const glm::vec3 normal(plane);
        // How far the box reaches toward the plane's inside from its centre.
        const float reach = half.x * std::abs(glm::dot(normal, glm::vec3(model[0]))) +
                            half.y * std::abs(glm::dot(normal, glm::vec3(model[1]))) +
                            half.z * std::abs(glm::dot(normal, glm::vec3(model[2])));
        // With an unscaled, unrotated model, half.x = 2 and a normal along X, the box is dropped
        // once its centre is over 2 behind the plane.
        if (glm::dot(normal, center) + plane.w < -reach) return false;
    }
    return true;
}

}  // namespace engine
