#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider;
class Collider;
}  // namespace engine

namespace trailbus {

// The road round a bay and just short of it, in a trigger volume of its own: while the bus is on it,
// the HUD's parking guide already shows the bay, so a driver who stops short of the lines or beside
// them sees where the bay is.
class BayApproach : public engine::Component {
public:
    engine::Ref<engine::BoxCollider> bay;  // the bay's volume; gone once the bus has parked in it

    void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace trailbus
