#pragma once

#include "game/menu/SceneSwitcher.h"

namespace trailbus {

// The splash switcher whose bar slows to 1/11 of its authored speed after the first second.
class SceneSwitch_Brix : public SceneSwitcher {
public:
    SceneSwitch_Brix() : SceneSwitcher(11.0f) {}
};

}  // namespace trailbus
