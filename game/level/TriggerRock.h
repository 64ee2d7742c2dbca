#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace trailbus {

// Rocks that come down when the bus drives in: the group's children are rock bodies, hidden and held
// still until then. The rocks lie where they fell for 15 seconds, then go.
class TriggerRock : public engine::Component {
public:
    engine::Ref<engine::GameObject> stones;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace trailbus
