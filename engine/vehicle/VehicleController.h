#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/EngineForceCurve.h"
#include "engine/vehicle/WheelDefinition.h"
#include "engine/vehicle/WheelPose.h"

#include <memory>
#include <vector>

class btRaycastVehicle;
class btDynamicsWorld;

namespace engine {

class RigidBody;
class VehicleRaycaster;

// Drives the RigidBody on its object as a raycast vehicle: each wheel is a suspension ray that
// pushes the body up and passes engine, brake and grip forces to the ground. Mass and centre of
// mass are the body's; the wheels are read when the vehicle joins the physics world, at the first
// physics step after it is enabled. The defaults suit a loaded 12 t city bus.
class VehicleController : public Component {
public:
    VehicleController();
    ~VehicleController() override;

    // Inputs, read at every physics step.
    float throttleInput = 0.0f;   // -1..1; below 0 drives backwards
    float brakeInput = 0.0f;      // 0..1
    float steerInput = 0.0f;      // -1..1; above 0 turns right
    float handbrakeInput = 0.0f;  // 0..1

    // Signed speed along the body's forward axis in m/s, below 0 when rolling backwards; written
    // before the inputs are applied at each physics step.
    float m_speed = 0.0f;

    std::vector<WheelDefinition> wheels;
    EngineForceCurve engineForce;      // by speed, for both directions
    float topSpeed = 22.2f;            // m/s; no driving force forwards at or above it
    float reverseTopSpeed = 5.5f;      // m/s; the pull backwards fades to nothing over the last 1 m/s
    float brakeForce = 50000.0f;       // newtons at full brake, all wheels together
    float handbrakeForce = 50000.0f;   // newtons at full handbrake, the handbraked wheels together
    float rollingResistance = 0.015f;  // share of the weight that holds back an unpowered wheel
    float engineBraking = 0.06f;       // 1/s: off the throttle the engine holds back mass × this × speed
    float airDrag = 3.0f;              // newtons per (m/s)², against the motion
    float maxSteerAngle = 35.0f;       // degrees of the steered wheels at full steer, standing
    float steerRate = 1.0f / 0.2f;     // share of full steer per second the steered wheels turn at most
    float highSpeedSteer = 0.18f;      // share of maxSteerAngle left at steerFadeSpeed and above
    float steerFadeSpeed = 15.0f;      // m/s; the steer angle shrinks linearly up to it

    // Valid after the first physics step; before that the wheels' rest pose under the transform.
    int wheelCount() const { return static_cast<int>(wheels.size()); }
    WheelPose wheelPose(int index) const;
    // Wheels whose suspension ray met a surface at the last physics step.
    int groundedWheelCount() const;
    // Degrees the steered wheels are turned at the last physics step; above 0 to the right. It
    // follows `steerInput` at `steerRate` and shrinks with speed.
    float steerAngle() const { return steerAngle_; }
    // Share of maxSteerAngle that full steer turns the steered wheels at the present speed.
    float SteerShareAtSpeed() const;

    // A city bus on four 0.5 m wheels, 6 m apart and 2.1 m across: steered front pair, driven and
    // handbraked rear pair, mounted 0.8 m above the object's origin. It suits a body of about
    // 12 t with its centre of mass 0.6 m above the origin and its box above the mounts.
    static std::vector<WheelDefinition> CityBusWheels();
    // 35 kN of pull and 115 kW at the road: 0-50 km/h in about 12 s with 12 t, 80 km/h at most.
    static EngineForceCurve CityBusEngine();

    void Awake() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;

private:
    bool EnsureVehicle();
    void RemoveVehicle();
    void ApplyInputs(float dt);
    float DriveForce(float throttle) const;
    void HoldOnSlope(float holdingForce);

    Ref<RigidBody> body_;
    btDynamicsWorld* joinedWorld_ = nullptr;
    std::unique_ptr<VehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    float steer_ = 0.0f;       // -1..1 of full steer, rate-limited
    float steerAngle_ = 0.0f;  // degrees
};

}  // namespace engine
