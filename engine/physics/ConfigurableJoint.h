#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <memory>

class btDiscreteDynamicsWorld;
class btPoint2PointConstraint;

namespace engine {

class PhysicsWorld;
class RigidBody;

// Holds a point of the RigidBody on this object to a point of the connected body, leaving turning
// free: the tow bar between the bus and a towed vehicle. The joint exists while it is enabled and
// both bodies are in the world; it is made (again) at the next physics step once they are, and
// dropped as soon as either leaves or connectedBody changes.
class ConfigurableJoint : public Component {
public:
    ConfigurableJoint();
    ~ConfigurableJoint() override;

    Ref<RigidBody> connectedBody;
    glm::vec3 anchor{0.0f};           // this object's local space
    glm::vec3 connectedAnchor{0.0f};  // the connected body's object's local space
    // When the joint is made, connectedAnchor is set to where the anchor is at that moment, so the
    // bodies are held as they stand.
    bool autoConfigureConnectedAnchor = true;

    // Whether Bullet holds the two bodies together now.
    bool IsConnected() const { return constraint_ != nullptr; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    void Connect(RigidBody& own, RigidBody& other, btDiscreteDynamicsWorld& world);
    void Disconnect(btDiscreteDynamicsWorld& world);

    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<btPoint2PointConstraint> constraint_;
    RigidBody* ownBody_ = nullptr;  // the bodies the constraint holds, while it exists
    RigidBody* otherBody_ = nullptr;
};

}  // namespace engine
