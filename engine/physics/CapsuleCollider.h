#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A cylinder with rounded ends: people, posts, poles.
class CapsuleCollider : public Collider {
public:
    glm::vec3 center{0.0f};  // object-local metres
    float radius = 0.5f;     // metres
    float height = 2.0f;     // metres from end to end, the rounded ends included
    int direction = 1;       // the axis it runs along: 0 = X, 1 = Y, 2 = Z

protected:
    Shape BuildShape(const glm::vec3& scale, bool solidPartOfBody) override;
};

}  // namespace engine
