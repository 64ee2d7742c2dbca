#pragma once

#include "engine/backends/desktop/scene/SceneFrame.h"

#include <glm/mat4x4.hpp>

namespace engine {

class GlProgram;

// What every scene shader reads of the camera and the frame's look (matrices, sun, ambient light,
// sky colours, fog), held in one uniform block that is filled once per camera instead of per
// program and draw. Needs a current GL context for its whole life.
class SceneUniforms {
public:
    // The block `Scene`, and `vec3 ApplyFog(vec3 color, float distance)`: with FOG_NONE, FOG_LINEAR,
    // FOG_EXP or FOG_EXP2 defined it is built for that fog, else it reads the fog from the block.
    static const char* Glsl();
    // Points the program's `Scene` block at this buffer's binding.
    static void Attach(const GlProgram& program);

    SceneUniforms();
    ~SceneUniforms();
    SceneUniforms(const SceneUniforms&) = delete;
    SceneUniforms& operator=(const SceneUniforms&) = delete;

    // Fills the block for drawing `look` from `view`; `shadowMatrix` maps the world to the shadow
    // map's coordinates.
    void Set(const SceneLook& look, const CameraView& view, const glm::mat4& viewProjection,
             const glm::mat4& shadowMatrix);

private:
    unsigned buffer_ = 0;
};

}  // namespace engine
