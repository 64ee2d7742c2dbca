/*
 * Chooses each frame whether the scene goes straight to the window or into an offscreen picture
 * that is then drawn over it. Begin works out the size, has Make rebuild the buffers when size or
 * sample count changed, and binds the target; the scene is drawn; End resolves multisampling if
 * needed and copies the picture to the window. Begin and End must be called in pairs, since End
 * relies on the offscreen_ choice Begin made. If the buffers or the copy program cannot be made,
 * this object draws to the window from then on.
 */
#include "engine/backends/desktop/gl/SceneTarget.h"

#include "engine/backends/desktop/gl/GlApi.h"
#include "engine/core/Log.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

// Drawn rather than blitted: a software rasteriser stretches a picture faster with a plain
// textured triangle than through its general blit.
constexpr const char* kCopyVertex = R"(#version 330 core
out vec2 v_uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Writes alpha as 1, so whatever alpha the scene left in its picture does not reach the window.
constexpr const char* kCopyFragment = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_picture;
out vec4 o_color;
void main() { o_color = vec4(texture(u_picture, v_uv).rgb, 1.0); }
)";

unsigned MakeRenderbuffer(GLenum format, glm::ivec2 size, int samples) {
    unsigned renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    if (samples > 0) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return renderbuffer;
}

unsigned MakeColorTexture(glm::ivec2 size) {
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has a single level, and GL's default minifying filter needs mip levels, so
    // without this line it would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping stops the filter from mixing in the opposite edge at the window's borders.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

}  // namespace

SceneTarget::~SceneTarget() {
    Release(scene_);
    Release(resolved_);
    if (emptyVertexArray_) glDeleteVertexArrays(1, &emptyVertexArray_);
}

void SceneTarget::Release(Buffers& buffers) {
    if (buffers.framebuffer) glDeleteFramebuffers(1, &buffers.framebuffer);
    if (buffers.colorTexture) glDeleteTextures(1, &buffers.colorTexture);
    if (buffers.colorRenderbuffer) glDeleteRenderbuffers(1, &buffers.colorRenderbuffer);
    if (buffers.depthStencil) glDeleteRenderbuffers(1, &buffers.depthStencil);
    // Zeroed names make a second Release do nothing, which Make and the destructor rely on.
    buffers = {};
}

glm::ivec2 SceneTarget::Begin(glm::ivec2 window, float scale, int samples) {
    if (samples > 0) scale = 1.0f;
    // Half of a 1280 x 720 window is 640 x 360. At least one pixel a side remains, even for a
    // window of size zero.
    const glm::ivec2 size =
        glm::max(glm::ivec2(glm::round(glm::vec2(window) * std::clamp(scale, 0.1f, 1.0f))), glm::ivec2(1));
    offscreen_ = !unavailable_ && (samples > 0 || size != window);
    // Compares with the samples asked for, not samples_: if 16 were asked for and the driver
    // allows 8, comparing with samples_ would rebuild the buffers every frame.
    if (offscreen_ && (size != size_ || samples != requestedSamples_) && !Make(size, samples)) {
        log_.Warning(
            "The 3D scene cannot be drawn into a picture of its own; it is drawn at the window's size.");
        // Never reset, so the attempt and its warning are not repeated every frame.
        unavailable_ = true;
        offscreen_ = false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen_ ? scene_.framebuffer : 0);
    const glm::ivec2 drawn = offscreen_ ? size : window;
    glViewport(0, 0, drawn.x, drawn.y);
    return drawn;
}

bool SceneTarget::MakeCopyProgram() {
    // Make runs at each change of size, but the program and the empty vertex array are made only
    // once.
    if (copy_.id() != 0) return true;
    std::string error;
    if (!copy_.Build(kCopyVertex, kCopyFragment, error)) {
        log_.Errorf("The scene's copy onto the window did not build: {}", error);
        return false;
    }
    copy_.Use();
    // The program keeps this value, so setting it once is enough; it must be in use while it is
    // set.
    glUniform1i(copy_.Location("u_picture"), 0);
    // The core profile refuses to draw without a vertex array bound, even when the shader reads no
    // attributes.
    glGenVertexArrays(1, &emptyVertexArray_);
    return true;
}

bool SceneTarget::Make(glm::ivec2 size, int samples) {
    Release(scene_);
    Release(resolved_);
    if (!MakeCopyProgram()) return false;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    size_ = size;
    requestedSamples_ = samples;
    samples_ = std::min(samples, static_cast<int>(most));

    // Makes one framebuffer and reports whether it is complete. Colour and depth get the same
    // sample count, as GL requires; samples need a renderbuffer here, while a single-sample
    // picture is a texture the copy can read.
    const auto make = [size](Buffers& buffers, int bufferSamples, bool depth) {
        glGenFramebuffers(1, &buffers.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, buffers.framebuffer);
        if (bufferSamples > 0) {
            buffers.colorRenderbuffer = MakeRenderbuffer(GL_RGBA8, size, bufferSamples);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                      buffers.colorRenderbuffer);
        } else {
            buffers.colorTexture = MakeColorTexture(size);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, buffers.colorTexture,
                                   0);
        }
        if (depth) {
            buffers.depthStencil = MakeRenderbuffer(GL_DEPTH24_STENCIL8, size, bufferSamples);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      buffers.depthStencil);
        }
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    };
    bool complete = make(scene_, samples_, true);
    // The resolved copy only receives colour, so it needs no depth.
    if (complete && samples_ > 0) complete = make(resolved_, 0, false);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Release(scene_);
        Release(resolved_);
        // Begin never asks for a size of 0, so the released buffers cannot pass for a match.
        size_ = glm::ivec2(0);
    }
    return complete;
}

void SceneTarget::End(glm::ivec2 window) {
    if (!offscreen_) return;
    unsigned picture = scene_.colorTexture;
    if (samples_ > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.framebuffer);
        // The copy's sampler2D cannot read a multisampled picture, so this blit averages the
        // samples into a plain texture. GL requires equal source and target sizes for it, which is
        // why the stretching is left to the triangle.
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        picture = resolved_.colorTexture;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.x, window.y);
    // Any of these tests, or blending, could keep the picture from covering the window. They stay
    // off after End, so later drawing must enable what it needs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    copy_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture);
    glBindVertexArray(emptyVertexArray_);
    // The shader derives the corners from the vertex number: (-1, -1), (3, -1) and (-1, 3). This
    // one triangle covers the whole window, and the parts beyond it are clipped.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace engine
