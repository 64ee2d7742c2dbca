/*
 * Turns an object a little each frame.
 */
#include "game/menu/TurnTable.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <glm/gtc/quaternion.hpp>

namespace trailbus {

void TurnTable::Update() {
    const float step = glm::radians(degreesPerSecond * world().time().unscaledDeltaTime());
    // The step multiplies from the left, which makes its axis the world's, not the object's own.
    transform().SetRotation(glm::angleAxis(step, glm::vec3(0.0f, 1.0f, 0.0f)) * transform().rotation());
}

}  // namespace trailbus
