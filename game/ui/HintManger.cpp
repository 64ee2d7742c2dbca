/*
 * Flips the open flag on each click, then passes it to the animator.
 */
#include "game/ui/HintManger.h"

#include "engine/anim/Animator.h"

namespace trailbus {

void HintManger::ButtonClick() {
    isOpen = !isOpen;
    if (!ObjectAnimator) return;
    if (auto* animator = ObjectAnimator->GetComponent<engine::Animator>()) animator->SetBool("Open", isOpen);
}

}  // namespace trailbus
