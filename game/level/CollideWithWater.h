#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace trailbus {

// On the bus: shows its water spray while it is in a volume whose surface is water (a physics
// material named "...Water...").
class CollideWithWater : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void ShowSpray(const engine::Collider& other, bool shown);
};

}  // namespace trailbus
