#pragma once

#include "engine/core/Component.h"

namespace engine {

// Hides its object a while after it is shown: a notice that plays once each time it appears.
class ShownForSeconds : public Component {
public:
    float seconds = 2.0f;  // scaled seconds, so a paused game holds the notice

    void OnEnable() override;
};

}  // namespace engine
