/*
 * Eases camObj towards target's rotation each frame, then lets a permitted drag turn target, so
 * the camera answers a drag from the next frame on.
 */
#include "game/vehicle/CamRotate.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace trailbus {

void CamRotate::setBoolTouch(bool value) {
    boolTouch = value;
}

void CamRotate::Update() {
    if (camObj && target) {
        // A 0.02 s frame blends 0.2 of the way; from 0.1 s the camera snaps.
        const float t = std::clamp(10.0f * world().time().deltaTime(), 0.0f, 1.0f);
        camObj->transform.SetRotation(
            glm::slerp(camObj->transform.rotation(), target->transform.rotation(), t));
    }
    if (!boolTouch) return;
    const engine::Input& input = world().input();
    const float x = input.pointerPosition().x;
    if (input.GetPointerButtonDown(engine::PointerButton::Left)) {
        lastPointerX = x;
    } else if (input.GetPointerButton(engine::PointerButton::Left) && target) {
        // Five pixels make one degree, so a 50-pixel drag turns 10 degrees.
        const glm::quat turn = glm::angleAxis(glm::radians((x - lastPointerX) / 5.0f), glm::vec3(0, 1, 0));
        target->transform.SetRotation(target->transform.rotation() * turn);
        lastPointerX = x;
    }
}

}  // namespace trailbus
