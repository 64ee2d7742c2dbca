/*
 * Renders casters into a depth texture with an orthographic projection along the light, and gives
 * the matrix that finds a world position in it. `Init` must succeed first; each frame then runs
 * `Begin`, some `DrawCasters` and `End`, after which `worldToShadow` and `BindDepth` serve the
 * scene's shaders. The matrix and the texture belong together: both change with `Begin`.
 */
#include "engine/backends/desktop/scene/ShadowMap.h"

#include "engine/backends/desktop/gl/GlApi.h"
#include "engine/backends/desktop/gl/GlMesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>

namespace engine {
namespace {

// The model matrix comes per instance and takes attribute locations 4 to 7, one per column.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 4) in mat4 i_model;
uniform mat4 u_lightViewProjection;
void main() { gl_Position = u_lightViewProjection * i_model * vec4(a_position, 1.0); }
)";

constexpr const char* kFragment = R"(#version 330 core
void main() {}
)";

constexpr float kDepthRange = 300.0f;  // metres in front of and behind the focus along the light

}  // namespace

ShadowMap::~ShadowMap() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (depth_) glDeleteTextures(1, &depth_);
}

// On failure `error` is set and the object must not be drawn with; the destructor frees whatever
// was already created.
bool ShadowMap::Init(std::string& error) {
    if (!program_.Build(kVertex, kFragment, error)) return false;
    lightViewProjectionLocation_ = program_.Location("u_lightViewProjection");

    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling compares a reference depth with the stored one and yields 1 where the reference is
    // no farther, so shaders must read it through a shadow sampler. Linear filtering then softens
    // the edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    // There is no colour attachment, so colour drawing and reading are switched off for this
    // framebuffer.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) error = "the shadow framebuffer is incomplete";
    return complete;
}

void ShadowMap::Begin(glm::vec3 lightDirection, glm::vec3 focus) {
    const glm::vec3 along = glm::normalize(lightDirection);
    // `lookAt` breaks down when up is parallel to the view direction, so a nearly vertical light
    // takes Z instead.
    const glm::vec3 up = std::abs(along.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The eye stays at the world origin, so the texel grid holds still in the world while the
    // light's direction does.
    const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), along, up);
    // The window moves in whole texels so that shadow edges do not crawl as the camera moves.
    const float texel = 2.0f * kRadius / kSize;
    const glm::vec3 center = glm::vec3(view * glm::vec4(focus, 1.0f));
    // A texel is 96 / 1024 = 0.09375 m, so a centre at x = 10 snaps down to 106 texels, 9.9375.
    const float x = std::floor(center.x / texel) * texel;
    const float y = std::floor(center.y / texel) * texel;
    // The view looks down -Z, so distances are negated: a focus at z = -20 gets the range -280 to
    // 320.
    const glm::mat4 projection = glm::ortho(x - kRadius, x + kRadius, y - kRadius, y + kRadius,
                                            -center.z - kDepthRange, -center.z + kDepthRange);
    lightViewProjection_ = projection * view;
    // Maps clip space's -1..1 to the 0..1 of texture coordinates and depth.
    const glm::mat4 toUnit =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    worldToShadow_ = toUnit * lightViewProjection_;

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kSize, kSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, so that lit surfaces don't shadow
    // themselves.
    glPolygonOffset(2.0f, 4.0f);
    program_.Use();
    glUniformMatrix4fv(lightViewProjectionLocation_, 1, GL_FALSE, glm::value_ptr(lightViewProjection_));
}

void ShadowMap::DrawCasters(const GlMesh& mesh, unsigned instances, size_t firstByte, int count) {
    mesh.DrawInstances(instances, firstByte, count);
}

// Undoes the polygon offset alone: framebuffer, viewport, culling and blending stay as `Begin`
// left them.
void ShadowMap::End() {
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void ShadowMap::BindDepth(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, depth_);
}

}  // namespace engine
