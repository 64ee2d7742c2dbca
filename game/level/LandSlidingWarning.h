#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace trailbus {

// Warns of a landslide stretch ahead the first time the bus drives in.
class LandSlidingWarning : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool isOnce = false;
};

}  // namespace trailbus
