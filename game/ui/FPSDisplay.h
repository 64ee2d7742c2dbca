#pragma once

#include "engine/core/Component.h"

namespace trailbus {

// A diagnostic overlay of the smoothed frame time and rate, drawn by a Text on its own object.
class FPSDisplay : public engine::Component {
public:
    float XPosition = 0.0f;  // reference pixels from the screen's left edge
    float YPosition = 0.0f;  // reference pixels from the screen's top edge
    float deltaTime = 0.0f;  // smoothed real seconds per frame

    void Awake() override;
    void Update() override;
};

}  // namespace trailbus
