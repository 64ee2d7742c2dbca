#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace trailbus {

// The volume before a gate: the bus driving in opens the gate ("isOpen" of its animator), hides the
// gate's marker and removes the volume.
class DoorManger : public engine::Component {
public:
    engine::Ref<engine::Animator> doorAnimator;
    engine::Ref<engine::GameObject> Effect;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace trailbus
