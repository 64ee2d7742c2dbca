#pragma once

#include "engine/core/Component.h"

namespace trailbus {

// The look-back cue: once shown, the follow camera swings round to look back at the bus from in
// front (where a trailer behind it can be seen), from two seconds on, and lets go some seconds later.
class ShowCameraAtBack : public engine::Component {
public:
    void OnEnable() override;
    void Update() override;
    // The follow camera chases as usual again.
    void MakeItDisable();

private:
    bool MakeFalse = false;
    float time = 0.0f;                  // scaled seconds since shown
    bool sceneFollowsVelocity_ = true;  // the chase's own setting, given back when the cue ends
};

}  // namespace trailbus
