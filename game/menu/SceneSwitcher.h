#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace trailbus {

// The splash: the bar plays its first second at the authored speed, then 7 times more slowly, and
// the full bar loads `sceneName` asynchronously, once.
class SceneSwitcher : public engine::Component {
public:
    static constexpr const char* speedMultiplier = "speedMultiplier";

    SceneSwitcher() : SceneSwitcher(7.0f) {}

    std::string sceneName = "MenuScene";
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Image> loaderFill;
    engine::Ref<engine::Text> loaderText;
    engine::RoutineHandle routine;
    // Raised once the bar reaches 95 %, before the load starts: from here on a first app-open
    // advert is no longer shown over the splash.
    engine::SceneEvent<> barAlmostFull;

    void Start() override;

    // The bar plays at 1 / `value` of its authored speed; nothing happens without an animator.
    void manageSpeed(float value);
    // The label shows the fill in whole percent, a half going to the even neighbour. Bound to the
    // bar animation's steps.
    void ShowProgress();

protected:
    explicit SceneSwitcher(float slowDown) : slowDown_(slowDown) {}

private:
    engine::Routine SwitchWhenFull();
    float Fill() const;

    float slowDown_;
};

}  // namespace trailbus
