/*
 * Translates between the bus and the autopilot: it reads position, heading, speed, axle layout and
 * limits from the bus's components, and writes a drive command to the four input axes. Releasing
 * is pressing a default command.
 */
#include "app/autopilot/DriverSeat.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleController.h"

#include <glm/geometric.hpp>

namespace app {

std::optional<BusState> DriverSeat::Read(const engine::GameObject& bus) {
    const auto* vehicle = bus.GetComponent<engine::VehicleController>();
    if (!vehicle) return std::nullopt;
    BusState state;
    state.position = bus.transform.position();
    glm::vec3 forward = bus.transform.forward();
    forward.y = 0.0f;
    // A heading that is almost vertical has no usable direction on the ground, so the state's
    // default is kept.
    if (glm::length(forward) > 1e-4f) state.forward = glm::normalize(forward);
    state.speed = vehicle->m_speed;

    float steeredZ = 0.0f, fixedZ = 0.0f;
    int steered = 0, fixed = 0;
    for (const engine::WheelDefinition& wheel : vehicle->wheels) {
        (wheel.steered ? steeredZ : fixedZ) += wheel.position.z;
        ++(wheel.steered ? steered : fixed);
    }
    // Axles are averages along the bus. Steered wheels at z 3 and 3 with fixed ones at -2, -2, -3
    // and -3 give a rear axle at -2.5 and a wheelbase of 5.5. If either group is empty, the
    // defaults stay.
    if (steered > 0 && fixed > 0) {
        state.rearAxle = fixedZ / static_cast<float>(fixed);
        state.wheelbase = steeredZ / static_cast<float>(steered) - state.rearAxle;
    }
    // The limit depends on the present speed, so it holds only for this reading.
    state.maxSteerAngle = vehicle->maxSteerAngle * vehicle->SteerShareAtSpeed();
    // Force over mass: 80000 with a mass of 10000 gives 8. The mass check prevents a division by
    // zero.
    if (const auto* body = bus.GetComponent<engine::RigidBody>(); body && body->mass > 0.0f)
        state.brakeDeceleration = vehicle->brakeForce / body->mass;
    return state;
}

float DriverSeat::Length(const engine::GameObject& bus) {
    const auto* shell = bus.GetComponent<engine::BoxCollider>();
    // A bus without a box collider is taken to be 12 long.
    return shell ? shell->size.z : 12.0f;
}

// Writes all four axes each time, so nothing of an earlier command stays pressed.
void DriverSeat::Press(engine::Input& input, const DriveCommand& command) {
    input.SetAxis(engine::kAxisThrottle, command.throttle);
    input.SetAxis(engine::kAxisBrake, command.brake);
    input.SetAxis(engine::kAxisSteer, command.steer);
    input.SetAxis(engine::kAxisHandbrake, command.handbrake);
}

void DriverSeat::Release(engine::Input& input) {
    Press(input, DriveCommand{});
}

}  // namespace app
