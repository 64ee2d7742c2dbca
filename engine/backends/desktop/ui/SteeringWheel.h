#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Slider;

// A slider that holds an image of the "steering_wheel" sprite is drawn and dragged as a wheel: the
// picture turns with the value, dragging turns it around its centre, and letting go springs it back
// to the middle of its range.
class SteeringWheel {
public:
    static constexpr float kMaxTurnDegrees = 135.0f;  // at either end of the slider's range
    // How far from the centre the wheel's picture has colour (its soft shadow), in halves of its side.
    static constexpr float kPictureRadius = 0.98f;

    static bool Holds(const Slider& slider);
    // Degrees the picture is turned by, clockwise on screen.
    static float TurnDegrees(const Slider& slider);
    // The slider value for a wheel grabbed at `grabValue` after the pointer went round the centre
    // by `turnedDegrees` (clockwise positive).
    static float ValueAfterTurn(const Slider& slider, float grabValue, float turnedDegrees);
    // The middle of the range, where the wheel rests.
    static float RestValue(const Slider& slider);
};

}  // namespace engine
