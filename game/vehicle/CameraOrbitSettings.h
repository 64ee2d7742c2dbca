#pragma once

namespace trailbus {

// How the follow camera's orbit view turns, zooms and settles.
struct CameraOrbitSettings {
    float horizontalSpeed = 5.0f;  // degrees of yaw per unit of "Mouse X"
    float verticalSpeed = 2.5f;    // degrees of pitch per unit of "Mouse Y"
    float distanceSpeed = 10.0f;
    float minVerticalAngle = -20.0f;  // degrees
    float maxVerticalAngle = 80.0f;   // degrees
    float minDistance = 5.0f;         // metres
    float maxDistance = 50.0f;        // metres
    float orbitDamping = 4.0f;        // rotation blend per scaled second
    float distanceDamping = 4.0f;     // distance blend per scaled second
};

}  // namespace trailbus
