#pragma once

#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

// Terrain as a grid of heights. The grid starts at the object's origin and runs along +X (columns)
// and +Z (rows). Terrain is always static: on a RigidBody it is left out.
class HeightfieldCollider : public Collider {
public:
    int columns = 0;             // samples along X, at least 2
    int rows = 0;                // samples along Z, at least 2
    float cellSize = 1.0f;       // metres between neighbouring samples
    std::vector<float> heights;  // metres above the origin, row by row: heights[row * columns + column]

protected:
    Shape BuildShape(const glm::vec3& scale, bool solidPartOfBody) override;

private:
    std::vector<float> samples_;  // the copy the shape reads
};

}  // namespace engine
