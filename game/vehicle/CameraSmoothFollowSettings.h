#pragma once

namespace trailbus {

// How the follow camera's chase view trails the bus.
struct CameraSmoothFollowSettings {
    float viewHeightRatio = 0.5f;  // aim height above the target, metres (or share of CameraHeight)
    float heightDamping = 2.0f;    // height blend per scaled second
    float rotationDamping = 3.0f;  // yaw blend per scaled second
    bool followVelocity = true;    // chase the direction of travel instead of the target's heading
    float velocityDamping = 5.0f;  // travel-direction blend per scaled second
};

}  // namespace trailbus
