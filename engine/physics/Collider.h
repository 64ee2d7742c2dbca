#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class PhysicsWorld;
class RigidBody;

// Base of the shapes that collide and of trigger volumes. A solid collider that belongs to a
// RigidBody (on this object or a parent) is part of that body's shape; one without a body is
// static. The shape fields, isTrigger and the object's scale are read when the collider joins the
// world, which is at the next physics step or query after it is enabled.
class Collider : public Component {
public:
    ~Collider() override;

    // Reports overlaps through OnTriggerEnter/Stay/Exit instead of pushing bodies apart.
    bool isTrigger = false;
    // The surface's name, read by the game from hits ("Gravel", "Mud"); physics ignores it.
    std::string material;
    // How much a static collider holds back what slides along it, 0 (ice) to 1; a contact takes the
    // product of both sides' frictions, and bodies have 0.5. Read when the collider joins the world.
    float friction = 0.5f;

    // The nearest RigidBody on this object or its parents; null for a static collider.
    RigidBody* attachedRigidbody() const;
    // The world-space box around the shape as it stands now; an empty box at the object's position
    // while the collider is disabled or its data makes no shape.
    Bounds bounds() const;

    // The collider a Bullet contact or hit on `object` belongs to, `childIndex` picking the part of a
    // body (Bullet's shape index of the hit); null for collision objects this world did not make.
    static Collider* FromBullet(const btCollisionObject& object, int childIndex);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();

    struct Shape {
        std::unique_ptr<btCollisionShape> shape;
        glm::vec3 center{0.0f};  // where the shape's origin sits, object-local before scaling
    };
    // Makes the Bullet shape for the object's world `scale`. `solidPartOfBody` asks for a shape a
    // moving body can carry (convex). Returns no shape, after logging what to fix, when the data
    // cannot make one.
    virtual Shape BuildShape(const glm::vec3& scale, bool solidPartOfBody) = 0;

private:
    friend class PhysicsWorld;
    friend class RigidBody;
    friend class TriggerTracker;
    friend class TriggerDispatch;
    friend struct PhysicsQueries;

    glm::vec3 WorldScale() const;
    btTransform ShapeWorldPose() const;

    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    glm::vec3 shapeCenter_{0.0f};
    btRigidBody standalone_;      // the collision object of a static collider or of a trigger
    RigidBody* body_ = nullptr;   // the body joined; kept while the exits of leaving go out
    uint64_t order_ = 0;          // creation order, which orders trigger events
    uint32_t generation_ = 0;     // bumped each time the collider leaves the world
    uint32_t syncedVersion_ = 0;  // transform version the standalone object was placed at
    bool pending_ = false;        // enabled, waiting to join
    bool joined_ = false;
    bool trigger_ = false;  // isTrigger as it was when the collider joined
    bool standaloneInWorld_ = false;
};

}  // namespace engine
