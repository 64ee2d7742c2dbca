#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball. Under a non-uniform scale it takes the largest axis.
class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};  // object-local metres
    float radius = 0.5f;     // metres

protected:
    Shape BuildShape(const glm::vec3& scale, bool solidPartOfBody) override;
};

}  // namespace engine
