#pragma once

#include "engine/backends/desktop/gl/GlProgram.h"

#include <glm/vec2.hpp>

namespace engine {

class Log;

// Where the 3D scene is drawn before the UI goes over it: the window's own framebuffer, or a
// picture of its own, smaller than the window (fewer pixels to shade) or with several samples per
// pixel (smoother edges), drawn onto the window once the scene is done. Both come with depth and
// stencil. Needs a current GL context for its whole life.
class SceneTarget {
public:
    explicit SceneTarget(Log& log) : log_(log) {}
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Binds what this frame's scene is drawn into and returns its size in pixels: `scale` times the
    // `window` size (the window itself at 1 without `samples`). Multisampled pictures are drawn at
    // the window's size. Without framebuffer support it logs once and draws into the window.
    glm::ivec2 Begin(glm::ivec2 window, float scale, int samples);
    // Draws an offscreen picture onto the window, filtered up to its size, and leaves the window's
    // framebuffer bound for drawing and reading.
    void End(glm::ivec2 window);

private:
    struct Buffers {
        unsigned framebuffer = 0;
        unsigned colorTexture = 0;       // single-sample pictures, read by the copy onto the window
        unsigned colorRenderbuffer = 0;  // multisampled pictures
        unsigned depthStencil = 0;
    };

    bool Make(glm::ivec2 size, int samples);
    bool MakeCopyProgram();
    static void Release(Buffers& buffers);

    Log& log_;
    Buffers scene_;     // drawn into
    Buffers resolved_;  // a multisampled picture's single-sample copy
    GlProgram copy_;    // a triangle over the window that reads the picture
    unsigned emptyVertexArray_ = 0;
    glm::ivec2 size_{0};
    int samples_ = 0;  // as the driver allows
    int requestedSamples_ = 0;
    bool offscreen_ = false;
    bool unavailable_ = false;
};

}  // namespace engine
