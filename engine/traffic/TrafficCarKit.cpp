/*
 * Assembles a drivable traffic car on an object: a rigid body with a box collider, a vehicle
 * controller with four wheels, and a TrafficCar that sets the controller's inputs. The controller
 * is returned so that the caller can adjust it further.
 */
#include "engine/traffic/TrafficCarKit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/traffic/TrafficCar.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

VehicleController& TrafficCarKit::AddTo(GameObject& car) {
    auto& body = car.AddComponent<RigidBody>();
    body.mass = kMass;
    body.centerOfMass = {0.0f, 0.45f, 0.0f};
    auto& shell = car.AddComponent<BoxCollider>();
    shell.size = kBodySize;
    // The box centre is at 0.6 + 0.65 - 0.2 = 1.05 m, so the box spans 0.4 to 1.7 m above the
    // origin.
    shell.center = {0.0f, kMountHeight + kBodySize.y * 0.5f - 0.2f, 0.0f};

    auto& vehicle = car.AddComponent<VehicleController>();
    vehicle.wheels.clear();  // the controller starts with a bus's wheels
    for (const float side : {-1.0f, 1.0f}) {
        for (const float end : {1.0f, -1.0f}) {
            WheelDefinition wheel;
            // Wheels sit at x = -0.775 or 0.775 and z = 1.35 or -1.35; the front pair steers and
            // drives, the rear pair takes the handbrake.
            wheel.position = {side * kTrack * 0.5f, kMountHeight, end * kWheelBase * 0.5f};
            wheel.radius = kWheelRadius;
            wheel.suspensionRestLength = 0.3f;
            wheel.steered = end > 0.0f;
            wheel.driven = end > 0.0f;
            wheel.handbraked = end < 0.0f;
            wheel.frictionSlip = 1.6f;
            vehicle.wheels.push_back(wheel);
        }
    }
    vehicle.engineForce = EngineForceCurve::PowerLimited(5500.0f, 70000.0f, 25.0f);
    vehicle.topSpeed = 25.0f;
    vehicle.brakeForce = 12000.0f;
    vehicle.handbrakeForce = 8000.0f;
    vehicle.maxSteerAngle = 32.0f;
    vehicle.steerRate = 2.5f;

    auto& driver = car.AddComponent<TrafficCar>();
    driver.vehicle = vehicle;
    // Half the body length, 2.2 m, so the obstacle ray starts just ahead of the collider.
    driver.frontOffset = kBodySize.z * 0.5f;
    return vehicle;
}

}  // namespace engine
