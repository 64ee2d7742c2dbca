#pragma once

#include "engine/core/Component.h"

namespace trailbus {

// A restart button's target.
class RestartScene : public engine::Component {
public:
    // Loads the active scene again by its build index, at the end of this frame, without a
    // loading screen.
    void RestartSceneNow();
};

}  // namespace trailbus
