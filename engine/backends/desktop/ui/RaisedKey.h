#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <imgui.h>

namespace engine {

// A button drawn as a raised key: a darker lip below its face and a soft gloss on the face's upper
// half. An opaque key is laid down in as few pixels as give the same picture: the lip only where it
// shows below the face, and the glossed half painted in its blended colour instead of a layer over
// the face. A see-through key (a disabled one) keeps its layers, as the lip shows through it.
class RaisedKey {
public:
    static constexpr float kLipShade = 0.55f;
    static constexpr int kGlossAlpha = 34;  // of 255, white over the upper half

    // `min`/`max` are the face's corners in window pixels; `color` its tint.
    static void Paint(ImDrawList& list, glm::vec2 min, glm::vec2 max, glm::vec4 color, bool pressed);
    // The colour of the glossed half of an opaque face.
    static glm::vec4 GlossedColor(glm::vec4 face);
};

}  // namespace engine
