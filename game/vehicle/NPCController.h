#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace trailbus {

// Walks a person round a closed loop of points at a steady pace, facing where it goes.
class NPCController : public engine::Component {
public:
    float moveSpeed = 1.5f;  // metres per scaled second
    std::vector<engine::Ref<engine::GameObject>> waypoints;
    int index = 0;  // the point walked to

    void Update() override;
};

}  // namespace trailbus
