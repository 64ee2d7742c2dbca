#include "engine/backends/desktop/gl/SceneTarget.h"

#include "engine/backends/desktop/gl/GlApi.h"
#include "engine/core/Log.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

void Storage(GLenum format, glm::ivec2 size, int samples) {
    if (samples > 0) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
    }
}

}  // namespace

SceneTarget::~SceneTarget() {
    Release(scene_);
    Release(resolved_);
}

void SceneTarget::Release(Buffers& buffers) {
    if (buffers.framebuffer) glDeleteFramebuffers(1, &buffers.framebuffer);
    if (buffers.color) glDeleteRenderbuffers(1, &buffers.color);
    if (buffers.depthStencil) glDeleteRenderbuffers(1, &buffers.depthStencil);
    buffers = {};
}

glm::ivec2 SceneTarget::Begin(glm::ivec2 window, float scale, int samples) {
    if (samples > 0) scale = 1.0f;
    const glm::ivec2 size =
        glm::max(glm::ivec2(glm::round(glm::vec2(window) * std::clamp(scale, 0.1f, 1.0f))), glm::ivec2(1));
    offscreen_ = !unavailable_ && (samples > 0 || size != window);
    if (offscreen_ && (size != size_ || samples != requestedSamples_) && !Make(size, samples)) {
        log_.Warning(
            "The 3D scene cannot be drawn into a picture of its own; it is drawn at the window's size.");
        unavailable_ = true;
        offscreen_ = false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen_ ? scene_.framebuffer : 0);
    const glm::ivec2 drawn = offscreen_ ? size : window;
    glViewport(0, 0, drawn.x, drawn.y);
    return drawn;
}

bool SceneTarget::Make(glm::ivec2 size, int samples) {
    Release(scene_);
    Release(resolved_);
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    size_ = size;
    requestedSamples_ = samples;
    samples_ = std::min(samples, static_cast<int>(most));
    samples = samples_;

    const auto make = [size](Buffers& buffers, int bufferSamples, bool depth) {
        glGenFramebuffers(1, &buffers.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, buffers.framebuffer);
        glGenRenderbuffers(1, &buffers.color);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers.color);
        Storage(GL_RGBA8, size, bufferSamples);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers.color);
        if (depth) {
            glGenRenderbuffers(1, &buffers.depthStencil);
            glBindRenderbuffer(GL_RENDERBUFFER, buffers.depthStencil);
            Storage(GL_DEPTH24_STENCIL8, size, bufferSamples);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      buffers.depthStencil);
        }
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    };
    bool complete = make(scene_, samples, true);
    if (complete && samples > 0) complete = make(resolved_, 0, false);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Release(scene_);
        Release(resolved_);
        size_ = glm::ivec2(0);
    }
    return complete;
}

void SceneTarget::End(glm::ivec2 window) {
    if (!offscreen_) return;
    unsigned source = scene_.framebuffer;
    if (samples_ > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.framebuffer);
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolved_.framebuffer;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, window.x, window.y, GL_COLOR_BUFFER_BIT,
                      size_ == window ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.x, window.y);
}

}  // namespace engine
