#pragma once

#include "engine/physics/CollisionFilter.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerTracker.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class btBroadphaseInterface;
class btCollisionObject;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace engine {

class Collider;
class ConfigurableJoint;
class RigidBody;
class World;

// Bullet-backed rigid bodies, colliders, triggers and joints of one world. Components join at the
// next step or query after they are enabled and leave at once when disabled or destroyed. The same
// scene and inputs give bit-identical results: fixed steps, no clocks, and every list kept in a
// fixed order.
class PhysicsWorld {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kLongestRay = 100000.0f;  // metres; longer rays are cut short

    explicit PhysicsWorld(World& world);
    // Expects every component to have left already, as the world destroys its objects first.
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step of scaled time: bodies moved by game code are synced in, the simulation steps
    // once, poses are written back, and trigger enter/stay/exit callbacks are dispatched.
    void Step(float fixedDeltaTime);

    // The nearest collider on `layerMask` that the ray meets within maxDistance metres. Bodies are
    // where the last step left them (or where they joined since).
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      uint32_t layerMask = kAllLayers, bool includeTriggers = false);
    // The colliders on `layerMask` touching the sphere, in creation order.
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                         uint32_t layerMask = kAllLayers, bool includeTriggers = false);

    glm::vec3 gravity() const;  // m/s²
    void SetGravity(const glm::vec3& gravity);
    // Steps taken since the world began.
    uint64_t stepCount() const { return stepCount_; }

    // The Bullet world, for the vehicle kit's actions and raycasters. What the kit adds, it removes
    // before its component goes; the user index and pointer of this world's objects are ours.
    btDiscreteDynamicsWorld& bullet() { return *dynamics_; }

private:
    friend class Collider;
    friend class RigidBody;
    friend class ConfigurableJoint;

    // Called by the components.
    uint64_t NextColliderOrder() { return ++colliderOrder_; }
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    void ForgetBody(RigidBody& body);
    void AddJoint(ConfigurableJoint& joint);
    void RemoveJoint(ConfigurableJoint& joint);

    // Brings Bullet up to date with the components: pending joins, changed body settings, joints.
    void Refresh();
    void PrepareQuery();
    void Join(Collider& collider);
    void Detach(Collider& collider);
    void AddStandalone(Collider& collider, CollisionKind kind);
    void RemoveStandalone(Collider& collider);
    void InsertBody(RigidBody& body);
    void ClaimColliders(RigidBody& body);
    void RefreshBody(RigidBody& body);
    void RefreshJoints();
    void DisconnectJointsOf(const RigidBody& body);
    // Bodies resting on something that leaves the world must not sleep on in mid-air.
    void WakeTouching(const btCollisionObject& object);
    void SyncIn();
    void WriteBack();

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    TriggerTracker triggers_;
    std::vector<Collider*> pendingColliders_;
    std::vector<Collider*> standalone_;  // colliders in the world as objects of their own
    std::vector<RigidBody*> pendingBodies_;
    std::vector<RigidBody*> bodies_;  // in the world, in the order they joined
    std::vector<ConfigurableJoint*> joints_;
    uint64_t colliderOrder_ = 0;
    uint64_t stepCount_ = 0;
    bool aabbsStale_ = false;  // bodies moved since the broadphase boxes were last fitted
};

}  // namespace engine
