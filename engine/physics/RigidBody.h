#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class PhysicsWorld;

// A simulated body. Its shape is made of the solid colliders on its object and the objects below it
// (each at its offset from this object); a dynamic body writes its pose to the transform after each
// physics step, a kinematic one follows its transform. A dynamic body whose transform game code
// moves between steps jumps there at the next step and keeps its velocity. The fields below are
// applied at the next physics step or query.
class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    float mass = 1.0f;         // kilograms; a dynamic body needs more than zero
    bool isKinematic = false;  // moved by its transform only; pushes dynamic bodies, never pushed
    bool useGravity = true;
    float drag = 0.0f;          // 1/s: each step divides the velocity by (1 + drag * step)
    float angularDrag = 0.05f;  // 1/s, the same for the spin
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    glm::vec3 centerOfMass{0.0f};  // metres from the object's origin along its own axes

    // The object's origin as simulated (the transform's value while the body is out of the world).
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 worldCenterOfMass() const;
    glm::vec3 velocity() const;  // m/s of the centre of mass
    // Takes effect at once along the axes `constraints` leaves free, even before a change of
    // `constraints` is applied; the same for the spin.
    void SetVelocity(const glm::vec3& metresPerSecond);
    glm::vec3 angularVelocity() const;  // rad/s about world axes
    void SetAngularVelocity(const glm::vec3& radiansPerSecond);

    // Forces and torques wake the body; a kinematic body ignores them. World-space vectors.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPosition,
                            ForceMode mode = ForceMode::Force);
    // Moves body and transform at once and stops all motion; nothing on the way is hit.
    void Teleport(const glm::vec3& position, const glm::quat& rotation);
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // The Bullet body, for the vehicle kit. Its frame sits at the centre of mass; its shape, mass,
    // flags and filters belong to this class.
    btRigidBody& bullet() { return body_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class ConfigurableJoint;

    struct Settings {
        float mass = 1.0f;
        bool kinematic = false;
        bool gravity = true;
        float drag = 0.0f;
        float angularDrag = 0.0f;
        RigidbodyConstraints constraints = RigidbodyConstraints::None;
        glm::vec3 centerOfMass{0.0f};
        bool operator==(const Settings&) const = default;
    };

    Settings Requested() const;
    bool SettingsChanged() const { return !settingsApplied_ || Requested() != requested_; }
    // Hands the requested settings to Bullet; true when the body switched between kinematic and
    // dynamic, which needs it re-added to the world.
    bool ApplySettings(const btVector3& worldGravity);
    void RebuildShape();
    void UpdateMass();
    btTransform FrameFromTransform() const;
    void PlaceAtTransform();
    void SyncIn();
    void WriteBack();
    void AddMember(Collider& collider);
    void RemoveMember(Collider& collider);

    PhysicsWorld* physics_ = nullptr;
    btCompoundShape compound_;
    btRigidBody body_;
    std::vector<Collider*> members_;  // colliders that joined as part of this body, by creation order
    Settings requested_;
    Settings applied_;
    uint32_t syncedVersion_ = 0;  // transform version the body was last placed at or wrote back
    bool settingsApplied_ = false;
    bool pending_ = false;
    bool inWorld_ = false;
    bool shapeDirty_ = false;
    bool wasActive_ = true;
};

}  // namespace engine
