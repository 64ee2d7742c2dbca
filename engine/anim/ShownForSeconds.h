#pragma once

#include "engine/core/Component.h"

namespace engine {

// Hides its object a while after it is shown: a notice that plays once each time it appears.
// Hiding the layer it sits in (under a panel or the pause menu) does not start it over when the
// layer comes back; showing the notice itself again does.
class ShownForSeconds : public Component {
public:
    float seconds = 2.0f;  // scaled seconds, so a paused game holds the notice

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
