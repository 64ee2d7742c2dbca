/*
 * Drives a vehicle along the children of WaypointParent, in order. OnEnable switches the player
 * input off, then Update turns the direction to the current waypoint into throttle and steering.
 * Within MaxDistance it moves on to the next one, and at the last it stops and raises OnReachEnd
 * once, after Delay.
 */
#include "game/vehicle/AICarController.h"

#include <glm/glm.hpp>

#include <cmath>

namespace trailbus {

namespace {

constexpr float kSteerDeadZone = 0.1f;  // below this the steering keeps its last value

}  // namespace

void AICarController::Awake() {
    if (!vehicleCon) vehicleCon = gameObject().GetComponent<engine::VehicleController>();
    if (!input) input = gameObject().GetComponent<engine::VehiclePlayerInput>();
}

void AICarController::OnEnable() {
    if (input) input->SetEnabled(false);
    if (!WaypointParent || WaypointParent->childCount() == 0) SetEnabled(false);
}

void AICarController::Update() {
    engine::VehicleController* car = vehicleCon.Get();
    if (!car || !WaypointParent || WaypointParent->childCount() == 0) return;
    const int last = WaypointParent->childCount() - 1;
    waypointIndex = std::clamp(waypointIndex, 0, last);

    const glm::vec3 position = transform().position();
    const glm::vec3 target = WaypointParent->GetChild(waypointIndex)->transform.position();
    const glm::vec3 toTarget = target - position;
    // Height is left out, so a waypoint above or below the road can still be reached.
    Distance = glm::length(glm::vec2(toTarget.x, toTarget.z));
    const float length = glm::length(toTarget);
    // Avoids dividing by zero on top of the waypoint.
    Direction = length < 0.00001f ? glm::vec3(0.0f) : toTarget / length;
    DotFwd = glm::dot(transform().forward(), Direction);
    DotRight = glm::dot(transform().right(), Direction);

    if (Distance > MaxDistance) {
        // 1 straight ahead, 0.5 at 60 degrees, negative when the waypoint lies behind.
        car->throttleInput = DotFwd;
        car->handbrakeInput = 0.0f;
        if (std::abs(DotRight) > kSteerDeadZone) car->steerInput = DotRight;
        return;
    }
    if (waypointIndex < last) {
        ++waypointIndex;
        return;
    }
    car->throttleInput = 0.0f;
    car->handbrakeInput = handBrakeOnFinalPoint ? 1.0f : 0.0f;
    car->steerInput = 0.0f;
    // Update keeps running here, so this stops further Invokes.
    if (Once) return;
    Once = true;
    Invoke("ReachEnd", Delay, [this] { OnReachEnd.Invoke(); });
}

}  // namespace trailbus
