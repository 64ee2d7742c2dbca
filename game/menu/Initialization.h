#pragma once

#include "engine/core/Component.h"

namespace trailbus {

// In the first scene: the app's start-up settings and the mark that this run came through the
// splash, so the main menu may offer the privacy dialog.
class Initialization : public engine::Component {
public:
    void Awake() override;
};

}  // namespace trailbus
