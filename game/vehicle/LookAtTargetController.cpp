/*
 * Snaps to the target to obtain the goal rotation, then blends towards it from the rotation saved
 * beforehand.
 */
#include "game/vehicle/LookAtTargetController.h"

#include "engine/core/World.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace trailbus {

void LookAtTargetController::LateUpdate() {
    if (!Target) return;
    engine::Transform& self = transform();
    const glm::quat from = self.rotation();
    self.LookAt(Target->transform.position());
    if (!smooth) return;
    // With damping 6, a 0.05 s frame turns 0.3 of the way.
    const float t = std::clamp(damping * world().time().deltaTime(), 0.0f, 1.0f);
    self.SetRotation(glm::slerp(from, self.rotation(), t));
}

}  // namespace trailbus
