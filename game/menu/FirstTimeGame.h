#pragma once

#include "engine/core/Component.h"

namespace trailbus {

// A first-time hint: the image on its own object is enabled each time the object shows while no
// level has been finished or left for the menu yet ("FirstTimeGame" 0), and disabled after that.
class FirstTimeGame : public engine::Component {
public:
    void OnEnable() override;
};

}  // namespace trailbus
