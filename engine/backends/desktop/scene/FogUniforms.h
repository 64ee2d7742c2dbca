#pragma once

#include "engine/backends/desktop/scene/SceneFrame.h"

namespace engine {

class GlProgram;

// Distance fog as every scene shader applies it: the GLSL function `ApplyFog(color, distance)` to
// paste into a fragment shader, and the uniforms it reads.
class FogUniforms {
public:
    static const char* Glsl();

    void Find(const GlProgram& program);
    // Sets the fog of `look` on the program in use.
    void Set(const SceneLook& look) const;

private:
    int on_ = -1;
    int mode_ = -1;
    int color_ = -1;
    int params_ = -1;
};

}  // namespace engine
