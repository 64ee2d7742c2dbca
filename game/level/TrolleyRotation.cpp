#include "game/level/TrolleyRotation.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace trailbus {

void TrolleyRotation::Update() {
    const glm::quat body = transform().rotation();
    const size_t count = std::min(allCollider.size(), wheelTransform.size());
    for (size_t i = 0; i < count; ++i) {
        if (!allCollider[i] || !wheelTransform[i]) continue;
        // The wheel's roll about its axle (x) in the trolley's own space, whatever the trolley does.
        const glm::vec3 up = glm::inverse(body) * allCollider[i]->transform.rotation() * glm::vec3(0, 1, 0);
        const float roll = glm::degrees(std::atan2(up.z, up.y));
        engine::Transform& model = wheelTransform[i]->transform;
        const glm::vec3 angles = glm::degrees(glm::eulerAngles(model.localRotation()));
        model.SetLocalRotation(engine::Transform::FromEuler({roll, angles.y, angles.z}));
    }
}

}  // namespace trailbus
