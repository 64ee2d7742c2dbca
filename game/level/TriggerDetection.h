#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneEvent.h"
#include "engine/path/PathWalker.h"

namespace engine {
class Collider;
}

namespace trailbus {

// A scripted pause: the bus driving in hides the driving controls, holds the bus and stops the
// clock while the scene's events play, and with ToggleObjAfterDelay gives the controls back after
// `delay` seconds. A walker (a person or car on a path) that walks in stands for two seconds, then
// walks on.
class TriggerDetection : public engine::Component {
public:
    bool ToggleObjOnEnable = true;
    engine::SceneEvent<> HandleObjectsOnEnable;
    bool ToggleObjAfterDelay = true;  // without it another scene event must give the controls back
    engine::SceneEvent<> HandleObjectsAfterDelay;
    float delay = 2.0f;                // scaled seconds
    engine::SceneEvent<> walkerEvent;  // raised three seconds after a walker walked on

    void OnTriggerEnter(engine::Collider& other) override;
    // Back to driving, then HandleObjectsAfterDelay.
    void AfterDelay();

private:
    void SwitchOffVolume();
    engine::Routine HoldWalker(engine::Ref<engine::PathWalker> walker);

    bool AnotherOnce = false;
};

}  // namespace trailbus
