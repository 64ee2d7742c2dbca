#pragma once

#include "engine/core/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace trailbus {

// Put on a level object that rides on the bus: when it becomes active it moves under the player
// bus, keeping where it stands in the world, and from then on moves with the bus.
class MakeObjChild : public engine::Component {
public:
    glm::vec3 pos{0.0f};  // world position kept, taken when the object becomes active
    glm::quat rot{1.0f, 0.0f, 0.0f, 0.0f};

    void OnEnable() override;
};

}  // namespace trailbus
