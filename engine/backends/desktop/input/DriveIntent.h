#pragma once

namespace engine {

// What one kind of device asks of the driving axes right now.
struct DriveIntent {
    float throttle = 0.0f;   // 0..1
    float brake = 0.0f;      // 0..1
    float steer = 0.0f;      // -1 left .. 1 right
    float handbrake = 0.0f;  // 0..1
    bool cameraChange = false;

    bool operator==(const DriveIntent&) const = default;
};

}  // namespace engine
