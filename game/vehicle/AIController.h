#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"

#include <glm/vec3.hpp>

namespace trailbus {

// Walks a person through the children of WaypointParent: it steps along its own facing and turns
// towards the next point, so it walks curves rather than sliding sideways. After the last point it
// starts over when patrolling, or stands idle (or refuelling) facing the last point's direction.
class AIController : public engine::Component {
public:
    enum class State { Idle = 0, Walk = 1, Sit = 2, Fuel = 3, Talk = 4 };

    engine::Ref<engine::GameObject> WaypointParent;  // without children the parent is the only point
    int Index = 0;
    bool Patrol = false;
    bool RotAcrossPlane = false;      // turn up and down towards points above or below, not only across
    float moveSpeed = 2.0f;           // metres per scaled second
    float turnSpeed = 2.0f;           // turning blend per second
    float stoppingDistance = 0.025f;  // metres across the ground at which a point is reached
    bool isFuelling = false;
    State state = State::Idle;
    // The last frame's values.
    glm::vec3 Direction{0.0f};
    float Distance = 0.0f;
    engine::Ref<engine::RigidBody> rigid;  // the ones on this object when left empty
    engine::Ref<engine::Animator> anim;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::GameObject* Target() const;
    void ApplyAnimator();
};

}  // namespace trailbus
