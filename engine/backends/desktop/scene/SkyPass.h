#pragma once

#include "engine/backends/desktop/gl/GlProgram.h"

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
    // Fills what is still at the far plane of the depth buffer; leaves depth untouched. Reads the
    // camera and the colours from the SceneUniforms block.
    void Draw();

private:
    GlProgram program_;
    unsigned emptyVertexArray_ = 0;
};

}  // namespace engine
