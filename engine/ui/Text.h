#pragma once

#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>

namespace engine {

enum class TextAlignment : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A label drawn in `color` inside its rectangle; the renderer wraps lines at the rectangle's width.
class Text : public Graphic {
public:
    std::string text;        // UTF-8
    float fontSize = 14.0f;  // reference pixels
    TextAlignment alignment = TextAlignment::UpperLeft;
};

}  // namespace engine
