#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace trailbus {

// An opening shot: shows its camera and a set of objects for `delay` scaled seconds, hides another
// set after `disableThingDelay`, then puts both sets back as they were before the shot and removes
// itself.
class LevelIntro : public engine::Component {
public:
    engine::Ref<engine::GameObject> Cam;
    engine::Ref<engine::GameObject> CamDummie;  // gives the shot's rotation
    bool DontRotate = false;                    // set: the camera takes CamDummie's rotation
    std::vector<engine::Ref<engine::GameObject>> ToEnable;
    std::vector<engine::Ref<engine::GameObject>> ToDisable;
    float delay = 3.0f;              // seconds to the end of the shot
    float disableThingDelay = 0.0f;  // seconds to hiding ToDisable

    void OnEnable() override;
    // Hides every ToDisable object.
    void DisableThingsDelay();

private:
    void EndIt();
};

}  // namespace trailbus
