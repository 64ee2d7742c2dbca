#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace trailbus {

// A bus's view settings for the follow camera: what to look at, the driver's seat, and how stiffly
// to follow.
class VehicleViewConfig : public engine::Component {
public:
    engine::Ref<engine::GameObject> lookAtPoint;  // what the chase looks at; the bus when empty
    engine::Ref<engine::GameObject> driverView;   // mount of the fixed view
    float viewDamping = 3.0f;                     // chase turning stiffness
    float viewMinDistance = 3.8f;                 // orbit minimum distance, metres
    float viewMinHeight = 0.0f;                   // orbit minimum pitch, degrees
    float chaseDistance = 10.0f;                  // metres behind the followed point; long buses need more

    // Gives the bus its driving input back and the level's follow camera these settings, dropping
    // a pending target release. Used on respawn and at level set-up.
    void SetCameraSettings();
    // The camera part alone: keeps the input as it is and a pending release.
    void SetCameraFar();

private:
    void ApplyToCamera();
};

}  // namespace trailbus
