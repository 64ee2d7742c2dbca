#include "engine/vehicle/VehicleController.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleRaycaster.h"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Bullet's suspension clamp is in newtons per wheel; this many times the whole vehicle's weight
// lets a hard landing through without the body bottoming out on every bump.
constexpr float kSuspensionForceOfWeight = 2.0f;
// m/s below which a braked vehicle counts as standing.
constexpr float kStandingSpeed = 0.5f;

}  // namespace

VehicleController::VehicleController() : wheels(CityBusWheels()), engineForce(CityBusEngine()) {}

VehicleController::~VehicleController() {
    RemoveVehicle();
}

std::vector<WheelDefinition> VehicleController::CityBusWheels() {
    std::vector<WheelDefinition> result;
    for (const float z : {3.0f, -3.0f}) {
        for (const float x : {-1.05f, 1.05f}) {
            WheelDefinition wheel;
            wheel.position = {x, 0.8f, z};
            wheel.radius = 0.5f;
            wheel.suspensionRestLength = 0.5f;
            wheel.steered = z > 0.0f;
            wheel.driven = z < 0.0f;
            wheel.handbraked = z < 0.0f;
            result.push_back(wheel);
        }
    }
    return result;
}

EngineForceCurve VehicleController::CityBusEngine() {
    return EngineForceCurve::PowerLimited(35000.0f, 115000.0f, 22.2f);
}

void VehicleController::Awake() {
    body_ = gameObject().GetComponent<RigidBody>();
    if (!body_) {
        world().log().Errorf("VehicleController on '{}' has no RigidBody; add one to the same object",
                             gameObject().name);
    }
}

void VehicleController::OnDisable() {
    RemoveVehicle();
}

void VehicleController::FixedUpdate() {
    if (!EnsureVehicle()) {
        m_speed = 0.0f;
        return;
    }
    const btRigidBody& chassis = body_->bullet();
    const btVector3 forward = chassis.getWorldTransform().getBasis().getColumn(2);
    m_speed = chassis.getLinearVelocity().dot(forward);
    ApplyInputs(world().time().fixedDeltaTime());
}

void VehicleController::Update() {
    for (int i = 0; i < wheelCount(); ++i) {
        GameObject* visual = wheels[static_cast<size_t>(i)].visual.Get();
        if (!visual) continue;
        const WheelPose pose = wheelPose(i);
        visual->transform.SetPositionAndRotation(pose.position, pose.rotation);
    }
}

bool VehicleController::EnsureVehicle() {
    RigidBody* body = body_.Get();
    // A kinematic body follows its transform, and Bullet's vehicle would divide by its zero inverse
    // mass; the body's own flag says so a step before Bullet's mass does.
    if (!body || !body->IsActiveAndEnabled() || body->isKinematic || body->bullet().getInvMass() == 0.0f) {
        RemoveVehicle();
        return false;
    }
    btRigidBody& chassis = body->bullet();
    // A sleeping chassis would drop the suspension's pushes; the vehicle stands still by its brakes.
    if (chassis.getActivationState() != DISABLE_DEACTIVATION)
        chassis.forceActivationState(DISABLE_DEACTIVATION);
    if (vehicle_) return true;

    btDiscreteDynamicsWorld& dynamics = world().physics().bullet();
    raycaster_ = std::make_unique<VehicleRaycaster>(dynamics, chassis);
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &chassis, raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);
    const float weight = std::max(body->mass, 0.0f) * glm::length(world().physics().gravity());
    for (const WheelDefinition& wheel : wheels) {
        // Bullet's wheels hang from the centre of mass; ours from the object's origin.
        const btVector3 mount = ToBullet(wheel.position - body->centerOfMass);
        btWheelInfo& info =
            vehicle_->addWheel(mount, btVector3(0, -1, 0), btVector3(-1, 0, 0), wheel.suspensionRestLength,
                               wheel.radius, tuning, wheel.steered);
        info.m_suspensionStiffness = wheel.suspensionStiffness;
        info.m_wheelsDampingCompression = wheel.dampingCompression;
        info.m_wheelsDampingRelaxation = wheel.dampingRelaxation;
        info.m_frictionSlip = wheel.frictionSlip;
        info.m_rollInfluence = wheel.rollInfluence;
        info.m_maxSuspensionTravelCm = wheel.suspensionRestLength * 100.0f;
        info.m_maxSuspensionForce = weight * kSuspensionForceOfWeight;
        info.m_raycastInfo.m_suspensionLength = wheel.suspensionRestLength;
    }
    dynamics.addAction(vehicle_.get());
    joinedWorld_ = &dynamics;
    return true;
}

void VehicleController::RemoveVehicle() {
    if (joinedWorld_ && vehicle_) joinedWorld_->removeAction(vehicle_.get());
    joinedWorld_ = nullptr;
    vehicle_.reset();
    raycaster_.reset();
}

void VehicleController::ApplyInputs(float dt) {
    const float throttle = std::clamp(throttleInput, -1.0f, 1.0f);
    const float brake = std::clamp(brakeInput, 0.0f, 1.0f);
    const float handbrake = std::clamp(handbrakeInput, 0.0f, 1.0f);
    const float drive = brake > 0.0f ? 0.0f : DriveForce(throttle);

    const float steerStep = steerRate * dt;
    steer_ = std::clamp(std::clamp(steerInput, -1.0f, 1.0f), steer_ - steerStep, steer_ + steerStep);
    steerAngle_ = maxSteerAngle * steer_ * SteerShareAtSpeed();
    const float steerAngle = glm::radians(steerAngle_);

    int driven = 0;
    int handbraked = 0;
    for (const WheelDefinition& wheel : wheels) {
        driven += wheel.driven ? 1 : 0;
        handbraked += wheel.handbraked ? 1 : 0;
    }
    const float count = static_cast<float>(std::max(wheelCount(), 1));
    const float mass = std::max(body_->mass, 0.0f);
    const float weight = mass * glm::length(world().physics().gravity());
    // Off the throttle the engine drags the driven wheels in proportion to its speed; at a
    // standstill it holds nothing, so an unbraked bus rolls down a slope.
    const float engineDrag = throttle == 0.0f ? engineBraking * mass * std::fabs(m_speed) : 0.0f;

    for (int i = 0; i < wheelCount(); ++i) {
        const WheelDefinition& wheel = wheels[static_cast<size_t>(i)];
        const bool held = wheel.handbraked && handbrake > 0.0f;
        const float engine = wheel.driven && !held ? drive / static_cast<float>(driven) : 0.0f;
        // Bullet reads the brake as the most impulse the wheel may take from rolling per step, and
        // ignores it while the wheel is driven.
        float holding = brake * brakeForce / count;
        if (held) holding += handbrake * handbrakeForce / static_cast<float>(handbraked);
        if (engine == 0.0f) holding += rollingResistance * weight / count;
        if (wheel.driven) holding += engineDrag / static_cast<float>(driven);
        vehicle_->setSteeringValue(wheel.steered ? steerAngle : 0.0f, i);
        vehicle_->applyEngineForce(engine, i);
        vehicle_->setBrake(holding * dt, i);
    }

    const glm::vec3 velocity = body_->velocity();
    const float speed = glm::length(velocity);
    if (speed > 0.01f && airDrag > 0.0f) body_->AddForce(-velocity * speed * airDrag);
    if (drive == 0.0f) HoldOnSlope(brake * brakeForce + handbrake * handbrakeForce);
}

float VehicleController::DriveForce(float throttle) const {
    if (throttle > 0.0f) return m_speed < topSpeed ? engineForce.Evaluate(m_speed) * throttle : 0.0f;
    if (throttle < 0.0f) {
        // Fades out over the last metre per second, so the bus settles at its reversing speed.
        const float headroom = std::clamp(reverseTopSpeed + m_speed, 0.0f, 1.0f);
        return engineForce.Evaluate(m_speed) * throttle * headroom;
    }
    return 0.0f;
}

float VehicleController::SteerShareAtSpeed() const {
    if (!(steerFadeSpeed > 0.0f)) return 1.0f;
    const float fade = std::min(std::fabs(m_speed) / steerFadeSpeed, 1.0f);
    return 1.0f - (1.0f - highSpeedSteer) * fade;
}

void VehicleController::HoldOnSlope(float holdingForce) {
    // Bullet moves the body before the wheels act, so gravity would drag a braked vehicle a little
    // down the slope every step; taking that pull off in advance keeps it standing.
    if (!(holdingForce > 0.0f) || std::fabs(m_speed) > kStandingSpeed) return;
    btVector3 normal(0, 0, 0);
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        const btWheelInfo::RaycastInfo& ray = vehicle_->getWheelInfo(i).m_raycastInfo;
        if (!ray.m_isInContact) return;
        normal += ray.m_contactNormalWS;
    }
    if (normal.length2() < 1e-12f) return;
    const glm::vec3 up = glm::normalize(ToGlm(normal));
    const glm::vec3 gravity = world().physics().gravity();
    glm::vec3 hold = -(gravity - up * glm::dot(up, gravity)) * std::max(body_->mass, 0.0f);
    const float strength = glm::length(hold);
    if (strength > holdingForce) hold *= holdingForce / strength;
    body_->AddForce(hold);
}

WheelPose VehicleController::wheelPose(int index) const {
    TB_CHECK(index >= 0 && index < wheelCount(), "wheel index out of range");
    const WheelDefinition& wheel = wheels[static_cast<size_t>(index)];
    if (!vehicle_ || !body_ || index >= vehicle_->getNumWheels()) {
        const glm::vec3 centre = wheel.position - glm::vec3(0.0f, wheel.suspensionRestLength, 0.0f);
        return {transform().TransformPoint(centre), transform().rotation(), false};
    }
    // Worked out here rather than by Bullet, whose wheel update also clears the contact flags.
    const btWheelInfo& info = vehicle_->getWheelInfo(index);
    const btTransform& chassis = body_->bullet().getWorldTransform();
    const btVector3 centre =
        chassis(info.m_chassisConnectionPointCS) +
        chassis.getBasis() * info.m_wheelDirectionCS * info.m_raycastInfo.m_suspensionLength;
    const glm::quat body = ToGlm(chassis.getRotation());
    // Bullet turns the wheel about its left-pointing axle; ours spins about +X, rolling forwards.
    const glm::quat steering = glm::angleAxis(info.m_steering, glm::vec3(0, 1, 0));
    const glm::quat spin = glm::angleAxis(info.m_rotation, glm::vec3(1, 0, 0));
    return {ToGlm(centre), body * steering * spin, info.m_raycastInfo.m_isInContact};
}

int VehicleController::groundedWheelCount() const {
    if (!vehicle_) return 0;
    int grounded = 0;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i)
        grounded += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
    return grounded;
}

}  // namespace engine
