#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace trailbus {

// On the level-complete panel: the progress bookkeeping of a won level when the panel opens, and
// the panel's next-level and replay buttons.
class LevelCompleteScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> nextbutton;

    void OnEnable() override;

    // Bound to buttons; both reload "GamePlay", Next with "LEVEL" raised by one.
    void NextButtonEvent();
    void ReplayButtonEvent();

private:
    void ReloadLevel();
};

}  // namespace trailbus
