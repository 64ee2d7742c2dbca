#pragma once

#include "engine/core/Component.h"

namespace trailbus {

// Turns its object about the world's up axis, so what stands on it shows every side.
class TurnTable : public engine::Component {
public:
    float degreesPerSecond = 18.0f;  // real seconds: the garage turns whatever the game's speed

    void Update() override;
};

}  // namespace trailbus
