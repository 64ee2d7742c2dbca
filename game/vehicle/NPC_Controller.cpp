/*
 * OnEnable resets the walk and may schedule TriggerLerp, which sets AllowLerp. Update then moves
 * the person from initialPos to the current waypoint as t runs from 0 to 1 and raises
 * OnReachTarget. changeWaypoint listens to that event and picks the next leg or clears AllowLerp.
 */
#include "game/vehicle/NPC_Controller.h"

#include "engine/core/Motion.h"
#include "engine/core/World.h"

#include <algorithm>

namespace trailbus {

void NPC_Controller::Awake() {
    if (!anim) anim = gameObject().GetComponent<engine::Animator>();
    // Remembers the scene's index before any walk changes it, so ResetAll can restore it.
    startIndex_ = index;
}

void NPC_Controller::OnEnable() {
    // Once only: a walker shown again must not change its point twice per arrival.
    if (!subscribed_) {
        subscribed_ = true;
        OnReachTarget.AddListener([this] { changeWaypoint(); }, "changeWaypoint");
    }
    ResetAll();
    OnObjectEnable.Invoke();
    if (LerpOnEnable) TriggerLerpInvoke(initialWait);
}

void NPC_Controller::OnDisable() {
    ResetAll();
}

void NPC_Controller::ResetAll() {
    // Drops a start still waiting, so it cannot fire after the reset; the name must match the one
    // in TriggerLerpInvoke.
    CancelInvoke("TriggerLerp");
    AllowLerp = false;
    t = 0.0f;
    index = startIndex_;
    if (waypoints.empty() || !waypoints.front()) return;
    initPos = waypoints.front();
    transform().SetPosition(initPos->transform.position());
}

// Needs initPos, which ResetAll takes from the first waypoint.
void NPC_Controller::TriggerLerp() {
    if (!initPos) return;
    initialPos = initPos->transform.position();
    t = 0.0f;
    OnLerpStart.Invoke();
    AllowLerp = true;
}

void NPC_Controller::TriggerLerpInvoke(float initwait) {
    Invoke("TriggerLerp", initwait, [this] { TriggerLerp(); });
}

void NPC_Controller::Update() {
    if (!AllowLerp) {
        if (anim) anim->SetTrigger("Idle");
        return;
    }
    if (anim) anim->SetTrigger("Run");
    const int count = static_cast<int>(waypoints.size());
    if (count == 0) return;
    index = std::clamp(index, 0, count - 1);
    targetPos = waypoints[index];
    if (!targetPos) return;
    const float frame = world().time().deltaTime();
    const glm::vec3 goal = targetPos->transform.position();
    // With timeToLerp 2, a 0.5 s frame adds 0.25. Legs take equal time whatever their length, so
    // longer ones are walked faster.
    t += frame / timeToLerp;
    transform().SetPosition(glm::mix(initialPos, goal, std::clamp(t, 0.0f, 1.0f)));
    // A leg of almost no length gives no direction to turn to.
    if (AdoptRotation && glm::distance(initialPos, goal) > 1e-4f)
        transform().SetRotation(glm::slerp(transform().rotation(), engine::LookRotation(goal - initialPos),
                                           engine::BlendFraction(RotLerp, frame)));
    if (t < 1.0f) return;
    // Cleared before the event, so listeners already see the new leg's progress.
    t = 0.0f;
    OnReachTarget.Invoke();
}

void NPC_Controller::changeWaypoint() {
    const int count = static_cast<int>(waypoints.size());
    if (count < 2) return;
    // index still names the point just reached, which becomes the start of the next leg.
    initPos = waypoints[index];
    // The next leg starts where this one ended.
    if (initPos) initialPos = initPos->transform.position();
    if (index + 1 < count) {
        ++index;
    } else if (patrol) {
        index = 0;
    } else {
        AllowLerp = false;
    }
}

}  // namespace trailbus
