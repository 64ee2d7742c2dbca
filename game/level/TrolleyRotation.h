#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace trailbus {

// Turns a towed trolley's wheel models with its wheels: each frame model i takes the roll of
// wheel i about its axle (the wheels are posed by the vehicle kit), keeping its other two angles.
class TrolleyRotation : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> allCollider;     // the wheels the kit poses
    std::vector<engine::Ref<engine::GameObject>> wheelTransform;  // the models, as many

    void Update() override;
};

}  // namespace trailbus
