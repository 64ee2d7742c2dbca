#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace trailbus {

// Turns its object (the bus's guidance arrow) towards `Target` after all movement of the frame.
class LookAtTargetController : public engine::Component {
public:
    engine::Ref<engine::GameObject> Target;  // set by the checkpoint, parking and bus-stop parts
    bool smooth = true;                      // blend towards the target instead of snapping
    float damping = 6.0f;                    // blend per scaled second while smooth

    void LateUpdate() override;
};

}  // namespace trailbus
