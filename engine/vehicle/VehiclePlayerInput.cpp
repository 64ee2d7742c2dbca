#include "engine/vehicle/VehiclePlayerInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/vehicle/VehicleController.h"

#include <algorithm>

namespace engine {

namespace {

constexpr float kArrowDeadZone = 0.1f;

float MoveTowards(float current, float target, float maxStep) {
    if (current < target) return std::min(current + maxStep, target);
    return std::max(current - maxStep, target);
}

}  // namespace

void VehiclePlayerInput::SetSteeringWheelMode(bool steeringWheel) {
    steeringWheel_ = steeringWheel;
}

void VehiclePlayerInput::Awake() {
    if (!vehicle) vehicle = gameObject().GetComponent<VehicleController>();
}

void VehiclePlayerInput::FixedUpdate() {
    VehicleController* controller = vehicle.Get();
    if (!controller) return;
    const Input& input = world().input();
    const float vertical = input.GetAxis(kAxisVertical);
    const float forward = std::max(input.GetAxis(kAxisThrottle), std::max(vertical, 0.0f));
    const float back = std::max(input.GetAxis(kAxisBrake), std::max(-vertical, 0.0f));
    const float steer = std::clamp(input.GetAxis(kAxisSteer) + input.GetAxis(kAxisHorizontal), -1.0f, 1.0f);

    // Near a standstill the pedal against the motion drives the other way instead of braking.
    float throttle = forward;
    float brake = back;
    if (forward <= 0.0f && back > 0.0f && controller->m_speed < reverseSwitchSpeed) {
        throttle = -back;
        brake = 0.0f;
    } else if (forward > 0.0f && back <= 0.0f && controller->m_speed < -reverseSwitchSpeed) {
        throttle = 0.0f;
        brake = forward;
    }

    if (steeringWheel_) {
        steer_ = steer;
    } else {
        const float target = steer > kArrowDeadZone ? 1.0f : (steer < -kArrowDeadZone ? -1.0f : 0.0f);
        steer_ = MoveTowards(steer_, target, steerSpeed * world().time().fixedDeltaTime());
    }
    controller->throttleInput = throttle;
    controller->brakeInput = brake;
    controller->steerInput = steer_;
    controller->handbrakeInput = input.GetAxis(kAxisHandbrake);
}

void VehiclePlayerInput::OnDisable() {
    steer_ = 0.0f;
    VehicleController* controller = vehicle.Get();
    if (!controller) return;
    controller->throttleInput = 0.0f;
    controller->brakeInput = 0.0f;
    controller->steerInput = 0.0f;
    controller->handbrakeInput = 0.0f;
}

}  // namespace engine
