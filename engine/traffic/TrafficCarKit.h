#pragma once

#include <glm/vec3.hpp>

namespace engine {

class GameObject;
class VehicleController;

// The body and running gear of a traffic car: a 1.3 t saloon of the vehicle kit on four 0.33 m
// wheels, driven by a TrafficCar. The car stands on its object's origin facing +Z; its looks are
// the scene's.
struct TrafficCarKit {
    static constexpr glm::vec3 kBodySize{1.8f, 1.3f, 4.4f};  // metres: the collider over the wheels
    static constexpr float kMass = 1300.0f;
    static constexpr float kWheelRadius = 0.33f;
    static constexpr float kTrack = 1.55f;       // metres between left and right wheels
    static constexpr float kWheelBase = 2.7f;    // metres between front and rear axles
    static constexpr float kMountHeight = 0.6f;  // metres above the origin

    // Adds the body, its collider, the controller with its wheels and the TrafficCar to `car`.
    static VehicleController& AddTo(GameObject& car);
};

}  // namespace engine
