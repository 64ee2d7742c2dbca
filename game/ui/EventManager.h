#pragma once

#include "engine/core/Component.h"

namespace trailbus {

// The receiver of animation events: hides the HUD's checkpoint banner, plays the door sounds,
// shows and hides its own object.
class EventManager : public engine::Component {
public:
    void offCheckpointText();
    void PlayOpeningDoorSound();
    void PlayClosingDoorSound();
    void OnObject();
    void OffObject();
};

}  // namespace trailbus
