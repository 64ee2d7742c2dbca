#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Collider;
}

namespace trailbus {

// The marker of an objective: the first time the bus enters it, the current objective is reached.
class Progressed : public engine::Component {
public:
    engine::Ref<engine::GameObject> Camera;       // hidden when reached
    engine::Ref<engine::GameObject> ParticalVfx;  // shown half a second after it is reached

    void OnTriggerEnter(engine::Collider& other) override;

private:
    std::string tagGame = "Player";
    bool firsttime = true;
};

}  // namespace trailbus
