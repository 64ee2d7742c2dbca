#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace trailbus {

// The first level's tutorial, run in career and parking play of level 1 until "TutorialShow" is
// set: its first child holds one child per step, shown one at a time; each step's button goes on to
// the next after a short pause. The step that teaches the look-around pad shows the pad. The first
// step waits until the level's objective has been read: the steps teach the driving controls, which
// come up only then.
class TutorialLevel : public engine::Component {
public:
    engine::Ref<engine::GameObject> TouchPad;
    int counter = 0;  // the step shown

    void Start() override;
    void Update() override;
    // The current step is done: the next one follows 1.5 s later, or the tutorial ends.
    void ButtonClicked();
    // ButtonClicked after `time` scaled seconds.
    void ShowAfterTime(float time);
    // Hides every step.
    void offitNow();

private:
    engine::GameObject* Holder() const;
    int StepCount() const;
    void ShowStep(int step);

    bool waitingForObjective_ = false;
};

}  // namespace trailbus
