#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"

#include <glm/vec3.hpp>

#include <vector>

namespace trailbus {

// Moves a person from point to point, each leg taking `timeToLerp` scaled seconds, raising scene
// events when it is shown, when it sets off and at every arrival. Shown, it stands at its first
// point; with LerpOnEnable it sets off `initialWait` seconds later, else when told (TriggerLerp).
class NPC_Controller : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> waypoints;  // the first one is the start
    int index = 0;  // the point walked to; the scene's value is where each walk begins
    bool patrol = false;
    bool LerpOnEnable = false;
    float initialWait = 0.0f;
    float timeToLerp = 2.0f;
    bool AdoptRotation = false;  // turn towards where the leg goes
    float RotLerp = 4.0f;        // turning blend per second
    engine::SceneEvent<> OnObjectEnable;
    engine::SceneEvent<> OnLerpStart;
    engine::SceneEvent<> OnReachTarget;
    engine::Ref<engine::GameObject> initPos;    // start of the current leg
    engine::Ref<engine::GameObject> targetPos;  // end of the current leg
    glm::vec3 initialPos{0.0f};
    float t = 0.0f;  // leg progress 0..1
    bool AllowLerp = false;
    engine::Ref<engine::Animator> anim;  // the one on this object when left empty

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void TriggerLerp();
    void TriggerLerpInvoke(float initwait);
    // Back at the first point, standing, ready to walk from the start again.
    void ResetAll();

private:
    void changeWaypoint();

    int startIndex_ = 0;
    bool subscribed_ = false;
};

}  // namespace trailbus
