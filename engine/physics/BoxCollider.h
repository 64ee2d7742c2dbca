#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box: bus bodies, crates, kerbs, walls and most trigger volumes.
class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};  // object-local metres
    glm::vec3 size{1.0f};    // edge lengths, object-local metres

protected:
    Shape BuildShape(const glm::vec3& scale, bool solidPartOfBody) override;
};

}  // namespace engine
