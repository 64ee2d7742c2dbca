#include "engine/traffic/TrafficCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTrackingWindow = 25.0f;  // metres of lane either side of the car searched for it
constexpr float kGroundNormal = 0.7f;     // a hit facing up more than this is the road, not an obstacle
constexpr float kThrottleGain = 0.35f;    // throttle per m/s below the wanted speed
constexpr float kBrakeGain = 0.25f;       // brake per m/s above it
constexpr float kSlowApproach = 0.45f;    // m/s of speed allowed per metre beyond the stop gap

}  // namespace

void TrafficCar::Awake() {
    if (!vehicle) vehicle = gameObject().GetComponent<VehicleController>();
}

void TrafficCar::PlaceOn(TrafficLane& onLane, float distance) {
    lane = onLane;
    along_ = distance;
    finished_ = false;
    const glm::vec3 position = onLane.PointAt(distance);
    const glm::vec3 direction = onLane.DirectionAt(distance);
    const glm::quat rotation = glm::quatLookAtLH(glm::normalize(glm::vec3(direction.x, 0.0f, direction.z)),
                                                 glm::vec3(0.0f, 1.0f, 0.0f));
    transform().SetPositionAndRotation(position, rotation);
    if (auto* body = gameObject().GetComponent<RigidBody>()) {
        body->Teleport(position, rotation);
        body->SetVelocity(rotation * glm::vec3(0.0f, 0.0f, onLane.speedLimit));
    }
}

void TrafficCar::FixedUpdate() {
    VehicleController* car = vehicle.Get();
    TrafficLane* road = lane.Get();
    if (!car || !road) return;
    const float length = road->Length();
    if (length <= 0.0f) return;

    const glm::vec3 position = transform().position();
    along_ = road->DistanceAlong(position, along_, kTrackingWindow);
    if (!road->closed && along_ >= length - 0.5f) finished_ = true;

    // Steer for the lane a little ahead: the angle to that point against the wheels' full lock.
    const glm::vec3 aim = transform().InverseTransformPoint(road->PointAt(along_ + lookAhead));
    const float angle = glm::degrees(std::atan2(aim.x, std::max(aim.z, 0.1f)));
    car->steerInput = std::clamp(angle / std::max(car->maxSteerAngle, 1.0f), -1.0f, 1.0f);

    const float wanted = finished_ ? 0.0f : SpeedWanted();
    const float speed = car->m_speed;
    if (speed < wanted) {
        car->throttleInput = std::clamp((wanted - speed) * kThrottleGain, 0.0f, 1.0f);
        car->brakeInput = 0.0f;
    } else {
        car->throttleInput = 0.0f;
        car->brakeInput = wanted <= 0.0f ? 1.0f : std::clamp((speed - wanted) * kBrakeGain, 0.0f, 1.0f);
    }
    car->handbrakeInput = 0.0f;
}

float TrafficCar::SpeedWanted() {
    float wanted = lane->speedLimit;
    const glm::vec3 forward = transform().forward();
    const glm::vec3 origin = transform().TransformPoint({0.0f, sensorHeight, frontOffset + 0.2f});
    const std::optional<RaycastHit> hit = world().physics().Raycast(origin, forward, sensorRange);
    if (hit && hit->normal.y < kGroundNormal)
        wanted = std::min(wanted, std::max(0.0f, hit->distance - stopGap) * kSlowApproach);
    return wanted;
}

}  // namespace engine
