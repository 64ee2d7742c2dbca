#pragma once

#include "engine/backends/desktop/gl/GlProgram.h"
#include "engine/backends/desktop/scene/SceneFrame.h"

#include <glm/mat4x4.hpp>

#include <string>

namespace engine {

// The sky behind everything of a camera that clears to it: a gradient from the horizon colour up
// to the sky colour, with a glow around the sun. Needs a current GL context.
class SkyPass {
public:
    SkyPass() = default;
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    bool Init(std::string& error);
    // Fills what is still at the far plane of the depth buffer; leaves depth untouched.
    void Draw(const SceneLook& look, const glm::mat4& inverseViewProjection, glm::vec3 cameraPosition);

private:
    GlProgram program_;
    unsigned emptyVertexArray_ = 0;
    int inverseViewProjection_ = -1;
    int cameraPosition_ = -1;
    int skyColor_ = -1;
    int horizonColor_ = -1;
    int lightDirection_ = -1;
    int lightColor_ = -1;
};

}  // namespace engine
