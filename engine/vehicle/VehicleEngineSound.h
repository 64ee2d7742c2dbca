#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSource;
class VehicleController;

// Makes the engine's hum follow the vehicle's speed: the looping source plays at `idlePitch` at a
// standstill, rising to idlePitch + pitchRange at the top speed.
class VehicleEngineSound : public Component {
public:
    Ref<VehicleController> vehicle;
    Ref<AudioSource> source;
    float idlePitch = 0.7f;
    float pitchRange = 1.3f;

    void Update() override;
};

}  // namespace engine
