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
    float reverseTopSpeed = 5.5f;      // m/s; no driving force backwards at or above it
    float brakeForce = 90000.0f;       // newtons at full brake, all wheels together
    float handbrakeForce = 90000.0f;   // newtons at full handbrake, the handbraked wheels together
    float rollingResistance = 0.012f;  // share of the weight that holds back an unpowered wheel
    float airDrag = 3.0f;              // newtons per (m/s)², against the motion
    float maxSteerAngle = 35.0f;       // degrees of the steered wheels at full steer

    // Valid after the first physics step; before that the wheels' rest pose under the transform.
    int wheelCount() const { return static_cast<int>(wheels.size()); }
    WheelPose wheelPose(int index) const;
    // Wheels whose suspension ray met a surface at the last physics step.
    int groundedWheelCount() const;

    // A city bus on four 0.5 m wheels, 6 m apart and 2.1 m across: steered front pair, driven and
    // handbraked rear pair, mounted 0.8 m above the object's origin. It suits a body of about
    // 12 t with its centre of mass 0.6 m above the origin and its box above the mounts.
    static std::vector<WheelDefinition> CityBusWheels();
    // Pulls about 3 m/s² off the line and fades to nothing at 80 km/h.
    static EngineForceCurve CityBusEngine();

    void Awake() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;

private:
    bool EnsureVehicle();
    void RemoveVehicle();
    void ApplyInputs(float dt);
    void HoldOnSlope(float holdingForce);

    Ref<RigidBody> body_;
    btDynamicsWorld* joinedWorld_ = nullptr;
    std::unique_ptr<VehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
};

}  // namespace engine
