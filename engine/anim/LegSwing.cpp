/*
 * Derives a walking swing from how far the object really moved, with no input from whatever moves
 * it. LateUpdate turns the ground distance into a phase and the speed into an amplitude, and Apply
 * gives opposite limbs opposite angles.
 */
#include "engine/anim/LegSwing.h"

#include "engine/core/World.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

void Swing(const Ref<GameObject>& limb, float degrees) {
    if (limb) limb->transform.SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)));
}

}  // namespace

void LegSwing::OnEnable() {
    // Starts from the present position, so a move made while disabled does not count as walking.
    lastPosition_ = transform().position();
    amplitude_ = 0.0f;
    legAngle_ = 0.0f;
    Apply();
}

void LegSwing::LateUpdate() {
    const float seconds = world().time().deltaTime();
    const glm::vec3 position = transform().position();
    const glm::vec3 moved = position - lastPosition_;
    lastPosition_ = position;
    // lastPosition_ is already updated, so movement in a frame of no time is dropped and not read
    // as a burst of speed later.
    if (seconds <= 0.0f) return;

    const float distance = glm::length(glm::vec3(moved.x, 0.0f, moved.z));
    const float speed = distance / seconds;
    const float wanted = maxAngle * std::min(speed / walkingSpeed, 1.0f);
    const float follow = settleSeconds > 0.0f ? std::min(seconds / settleSeconds, 1.0f) : 1.0f;
    amplitude_ += (wanted - amplitude_) * follow;
    // Walking 0.65 m of a 1.3 m stride advances the phase by half a turn; fmod keeps it small, so
    // precision holds.
    if (strideLength > 0.0f) phase_ = std::fmod(phase_ + kTwoPi * distance / strideLength, kTwoPi);
    legAngle_ = amplitude_ * std::sin(phase_);
    Apply();
}

void LegSwing::Apply() {
    Swing(leftLeg, legAngle_);
    Swing(rightLeg, -legAngle_);
    Swing(leftArm, -legAngle_);
    Swing(rightArm, legAngle_);
}

}  // namespace engine
