/*
 * Finds the animator on its own object when none is assigned, and forwards values to the parameter
 * named by variable.
 */
#include "game/vehicle/AnimationManager.h"

#include "engine/core/GameObject.h"

namespace trailbus {

void AnimationManager::Awake() {
    if (!anim) anim = gameObject().GetComponent<engine::Animator>();
}

void AnimationManager::SetState(bool value) {
    if (anim) anim->SetBool(variable, value);
}

void AnimationManager::SetState(int value) {
    if (anim) anim->SetInteger(variable, value);
}

}  // namespace trailbus
