/*
 * Turns input axes into the four inputs of a VehicleController once per physics step. The two
 * pedals are first read as forward and back, then sorted by the current gear into one that drives
 * and one that brakes. Gear, pedal and steering state carries over between steps, and disabling
 * the component clears it along with the controller's inputs.
 */
#include "engine/vehicle/VehiclePlayerInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr float kArrowDeadZone = 0.1f;

// The min and max stop the value exactly on the target, so it neither overshoots nor jitters
// around it.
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

    // The pedal against the gear brakes. It changes the gear only when it is pressed while the
    // vehicle stands: one pressed while moving brakes to a standstill and holds it there until it
    // is let go and pressed again, so stopping in a bay never rolls the bus back out of it.
    const bool standing = std::fabs(controller->m_speed) < standingSpeed;
    // A press is the step where the pedal is down but its held flag is not, so these two lines
    // must run before the flags are updated below. The standing state is recorded at that moment
    // and kept for the whole press.
    if (forward > 0.0f && !forwardHeld_) forwardShifts_ = standing;
    if (back > 0.0f && !backHeld_) backShifts_ = standing;
    forwardHeld_ = forward > 0.0f;
    backHeld_ = back > 0.0f;
    float along = reversing_ ? back : forward;
    float against = reversing_ ? forward : back;
    const bool againstShifts = reversing_ ? forwardShifts_ : backShifts_;
    // A driving pedal that is still down blocks the gear change, so pressing both pedals only
    // brakes.
    if (along <= 0.0f && against > 0.0f && againstShifts && standing) {
        reversing_ = !reversing_;
        // After the swap the pressed pedal is the driving one, so it pulls in this same step
        // instead of braking.
        std::swap(along, against);
        drive_ = 0.0f;
    }
    const float dt = world().time().fixedDeltaTime();
    if (along <= 0.0f) {
        drive_ = 0.0f;
    } else {
        // With the defaults and a 0.02 s step, rise is about 0.022: the first step gives 0.35, and
        // the full pedal follows 0.6 s later. A rise time of 0 gives the full pedal at once.
        const float rise = pedalRiseTime > 0.0f ? (1.0f - pedalBite) / pedalRiseTime * dt : 1.0f;
        // The pedal's own position is the upper limit, even below the bite: a pedal at 0.2 gives
        // 0.2.
        drive_ = std::min(along, std::max(drive_ + rise, pedalBite));
    }
    const float throttle = reversing_ ? -drive_ : drive_;
    const float brake = against;

    if (steeringWheel_) {
        steer_ = steer;
    } else {
        // Arrow mode uses only the sign of the axis; values within the dead zone steer back to
        // straight.
        const float target = steer > kArrowDeadZone ? 1.0f : (steer < -kArrowDeadZone ? -1.0f : 0.0f);
        steer_ = MoveTowards(steer_, target, steerSpeed * dt);
    }
    controller->throttleInput = throttle;
    controller->brakeInput = brake;
    controller->steerInput = steer_;
    controller->handbrakeInput = input.GetAxis(kAxisHandbrake);
}

void VehiclePlayerInput::OnDisable() {
    steer_ = 0.0f;
    drive_ = 0.0f;
    reversing_ = false;
    forwardHeld_ = backHeld_ = false;
    forwardShifts_ = backShifts_ = false;
    VehicleController* controller = vehicle.Get();
    if (!controller) return;
    controller->throttleInput = 0.0f;
    controller->brakeInput = 0.0f;
    controller->steerInput = 0.0f;
    controller->handbrakeInput = 0.0f;
}

}  // namespace engine
