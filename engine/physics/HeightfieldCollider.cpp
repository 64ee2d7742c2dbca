/*
 * Turns a grid of heights into a static Bullet terrain shape. Bad input is logged and gives an
 * empty shape; good input is copied, and the shape is returned together with the offset from the
 * object's origin to its centre.
 */
#include "engine/physics/HeightfieldCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>

namespace engine {

Collider::Shape HeightfieldCollider::BuildShape(const glm::vec3& scale, bool solidPartOfBody) {
    const std::string& name = gameObject().name;
    if (solidPartOfBody) {
        world().log().Errorf(
            "HeightfieldCollider on '{}' belongs to a RigidBody and is left out; terrain must be static",
            name);
        return {};
    }
    if (columns < 2 || rows < 2 ||
        heights.size() != static_cast<size_t>(columns) * static_cast<size_t>(rows)) {
        world().log().Errorf(
            "HeightfieldCollider on '{}' has {} heights for {} x {} samples; give it columns * rows "
            "heights, at least 2 x 2",
            name, heights.size(), columns, rows);
        return {};
    }
    // Written as a negated test so that NaN is refused as well as zero and negative sizes.
    if (!(cellSize > 0.0f)) {
        world().log().Errorf("HeightfieldCollider on '{}' has cell size {}; make it longer than zero", name,
                             cellSize);
        return {};
    }
    // Bullet reads the samples through a pointer, so this copy must stay unchanged while the shape
    // lives; edits to heights show only after a rebuild.
    samples_ = heights;
    const auto [lowest, highest] = std::minmax_element(samples_.begin(), samples_.end());
    auto shape = std::make_unique<btHeightfieldTerrainShape>(columns, rows, samples_.data(), *lowest,
                                                             *highest, 1, false);
    // Bullet's samples lie one unit apart, so the cell size goes into the X and Z scale, while
    // heights take the object's scale alone.
    shape->setLocalScaling(btVector3(cellSize * scale.x, scale.y, cellSize * scale.z));
    shape->buildAccelerator();
    // Bullet centres the grid on its box; this puts the first sample at the object's origin.
    const glm::vec3 middle((columns - 1) * cellSize * 0.5f, (*lowest + *highest) * 0.5f,
                           (rows - 1) * cellSize * 0.5f);
    // For 5 x 3 samples, cells of 2 and heights from 0 to 10, the middle is (4, 5, 2), before the
    // object's scale.
    return {std::move(shape), middle};
}

}  // namespace engine
