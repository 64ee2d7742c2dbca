#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/level/Checkpoint.h"

namespace engine {
class Collider;
}

namespace trailbus {

// A photo spot: the bus driving in slows the game to 0.15, shows the photo camera and the HUD's
// shutter flash; 0.4 s of game time later (about 2.7 s of real time) the game runs at full speed
// again, the view and the controls come back and the spot's checkpoint, if any, is reached.
class ScreenShotTaker : public engine::Component {
public:
    engine::Ref<engine::GameObject> cam;  // carries the photo camera
    engine::Ref<Checkpoint> checkpoint;

    // The photo camera gets the driving camera's image effects.
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OffCameraShutter();
};

}  // namespace trailbus
