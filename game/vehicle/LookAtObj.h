#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace trailbus {

// Keeps a person facing the player bus.
class LookAtObj : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;  // the player bus, taken every frame

    void Update() override;
};

}  // namespace trailbus
