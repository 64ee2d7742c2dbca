#pragma once

#include "engine/backends/desktop/input/DriveIntent.h"

namespace engine {

class Input;

// Feeds the keyboard's and the game controller's driving into the input layer: "Throttle", "Brake"
// and "Vertical" (throttle minus brake), "Steer" and "Horizontal", "Handbrake" and the button
// "CameraChange". Per axis the device pushing harder wins. An axis is written only when this value
// changes, so the on-screen pedals and wheel, which write the same axes, keep what they set while
// the keys and sticks are left alone.
class DriveAxes {
public:
    void Apply(Input& input, const DriveIntent& keyboard, const DriveIntent& controller);

private:
    DriveIntent written_;
};

}  // namespace engine
