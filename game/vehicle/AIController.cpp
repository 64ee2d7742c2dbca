/*
 * Each frame Update asks Target for the current point, measures direction and ground distance,
 * then either walks on or handles arrival, and finally ApplyAnimator passes the chosen state on.
 * Index holds the progress along the route and moves on only at arrival.
 */
#include "game/vehicle/AIController.h"

#include "engine/core/Motion.h"
#include "engine/core/World.h"

#include <algorithm>

namespace trailbus {

namespace {

// Caps the step on long frames: at moveSpeed 2, a 0.1 s frame moves 0.2 m, but a 1 s frame moves 1
// m instead of 2.
constexpr float kLongestStep = 1.0f;  // metres in one frame

}  // namespace

void AIController::Awake() {
    if (!rigid) rigid = gameObject().GetComponent<engine::RigidBody>();
    if (!anim) anim = gameObject().GetComponent<engine::Animator>();
}

void AIController::OnEnable() {
    if (rigid) rigid->isKinematic = false;
}

void AIController::OnDisable() {
    if (anim) anim->SetInteger("State", 0);
}

engine::GameObject* AIController::Target() const {
    if (!WaypointParent) return nullptr;
    const int count = WaypointParent->childCount();
    if (count == 0) return WaypointParent.Get();
    // Clamping keeps an out-of-range Index usable: with three children, 7 gives child 2.
    return WaypointParent->GetChild(std::clamp(Index, 0, count - 1));
}

void AIController::Update() {
    engine::GameObject* target = Target();
    if (!target) return;
    const float frame = world().time().deltaTime();
    engine::Transform& walker = transform();
    const glm::vec3 position = walker.position();
    const glm::vec3 goal = target->transform.position();
    Direction = goal - position;
    if (!RotAcrossPlane) Direction.y = 0.0f;
    state = State::Walk;
    // Height is left out, so a point above or below the walker can still be reached.
    Distance = glm::length(glm::vec2(goal.x - position.x, goal.z - position.z));

    if (Distance <= stoppingDistance) {
        const int count = WaypointParent->childCount();
        if (Index + 1 < count) {
            ++Index;
        } else if (Patrol && count > 0) {
            Index = 0;
        } else {
            // Closes the remaining gap at the walker's own height while turning to the point's
            // rotation; a parent without children also ends up here.
            walker.SetPosition(
                engine::MoveTowards(position, {goal.x, position.y, goal.z}, moveSpeed * frame));
            walker.SetRotation(glm::slerp(walker.rotation(), target->transform.rotation(),
                                          engine::BlendFraction(turnSpeed, frame)));
            state = isFuelling ? State::Fuel : State::Idle;
        }
    } else {
        const float step = std::min(moveSpeed * frame, kLongestStep);
        // The step uses the facing from before this frame's turn, which is what bends the path
        // into a curve.
        walker.SetPosition(position + walker.forward() * step);
        walker.SetRotation(glm::slerp(walker.rotation(), engine::LookRotation(Direction),
                                      engine::BlendFraction(turnSpeed, frame)));
    }
    ApplyAnimator();
}

void AIController::ApplyAnimator() {
    if (!anim) return;
    anim->SetFloat("speedMultiplier", moveSpeed * 0.5f);
    switch (state) {
        case State::Idle:
            anim->SetInteger("State", 0);
            break;
        case State::Walk:
            anim->SetInteger("State", 1);
            break;
        case State::Fuel:
            anim->SetInteger("State", -2);
            break;
        // These states leave the animator's "State" parameter as it was.
        case State::Sit:
        case State::Talk:
            break;
    }
}

}  // namespace trailbus
