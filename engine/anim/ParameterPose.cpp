/*
 * Keeps a single openness value that moves toward 0 or 1, and blends both position and rotation
 * from it. Reversing halfway therefore continues from the present pose.
 */
#include "engine/anim/ParameterPose.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace engine {

bool ParameterPose::WantsOpen() const {
    return animator && animator->GetBool(parameter);
}

void ParameterPose::Snap() {
    openness_ = WantsOpen() ? 1.0f : 0.0f;
    Apply();
}

void ParameterPose::Start() {
    Snap();
}

void ParameterPose::LateUpdate() {
    if (!animator) return;
    const float goal = WantsOpen() ? 1.0f : 0.0f;
    if (openness_ == goal) return;
    // At 0.8 s, a frame of 0.02 s moves 0.025, so a full move takes about 40 frames.
    const float step = secondsToMove > 0.0f ? world().time().deltaTime() / secondsToMove : 1.0f;
    // The min and max land exactly on the goal, which lets the equality test above end the move.
    openness_ = goal > openness_ ? std::min(goal, openness_ + step) : std::max(goal, openness_ - step);
    Apply();
}

void ParameterPose::Apply() {
    transform().SetLocalPosition(glm::mix(closedPosition, openPosition, openness_));
    transform().SetLocalRotation(glm::slerp(closedRotation, openRotation, openness_));
}

}  // namespace engine
