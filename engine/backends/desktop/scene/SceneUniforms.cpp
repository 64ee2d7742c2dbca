/*
 * Carries the camera and the frame's look from the CPU to the shaders through a single GL uniform
 * buffer. A program takes part by including the text of `Glsl` and passing through `Attach` once
 * linked; `Set` then refills the buffer and binds it to the shared binding point. Draws read
 * whatever the last `Set` wrote, so it must run before a camera's draws.
 */
#include "engine/backends/desktop/scene/SceneUniforms.h"

#include "engine/backends/desktop/gl/GlApi.h"
#include "engine/backends/desktop/gl/GlProgram.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/vec4.hpp>

namespace engine {
namespace {

constexpr GLuint kBinding = 0;

// The block's std140 layout: only matrices and four-component vectors, so no padding rules apply.
struct Block {
    // The order and types must match the GLSL block in `Glsl` member by member, as the bytes are
    // copied raw: three matrices of 64 bytes and nine vectors of 16 make 336.
    glm::mat4 viewProjection;
    glm::mat4 inverseViewProjection;
    glm::mat4 shadowMatrix;
    glm::vec4 lightDirection;
    glm::vec4 lightColor;
    glm::vec4 ambientSky;
    glm::vec4 ambientGround;
    glm::vec4 cameraPosition;
    glm::vec4 skyColor;
    glm::vec4 horizonColor;
    glm::vec4 fogColor;   // a: 1 with fog
    glm::vec4 fogParams;  // density, start, end, mode
};

}  // namespace

// The text has no #version line, so the caller puts that, and any FOG_ define, in front. Linear
// fog from 10 to 50 at distance 20 keeps (50 - 20) / (50 - 10) = 0.75 of the colour. Without a
// define, `u_fogParams.w` picks the formula: 0 linear, 1 exponential, 2 squared exponential, so
// the numbers of `fogMode` must follow that order.
const char* SceneUniforms::Glsl() {
    return R"(
layout(std140) uniform Scene {
    mat4 u_viewProjection;
    mat4 u_inverseViewProjection;
    mat4 u_shadowMatrix;
    vec4 u_lightDirection;
    vec4 u_lightColor;
    vec4 u_ambientSky;
    vec4 u_ambientGround;
    vec4 u_cameraPosition;
    vec4 u_skyColor;
    vec4 u_horizonColor;
    vec4 u_fogColor;
    vec4 u_fogParams;
};
vec3 ApplyFog(vec3 color, float distance) {
#if defined(FOG_NONE)
    return color;
#else
#if defined(FOG_LINEAR)
    float keep = clamp((u_fogParams.z - distance) / (u_fogParams.z - u_fogParams.y), 0.0, 1.0);
#elif defined(FOG_EXP)
    float keep = exp(-u_fogParams.x * distance);
#elif defined(FOG_EXP2)
    float d = u_fogParams.x * distance;
    float keep = exp(-d * d);
#else
    if (u_fogColor.a == 0.0) return color;
    float keep;
    if (u_fogParams.w < 0.5) {
        keep = clamp((u_fogParams.z - distance) / (u_fogParams.z - u_fogParams.y), 0.0, 1.0);
    } else if (u_fogParams.w < 1.5) {
        keep = exp(-u_fogParams.x * distance);
    } else {
        float d = u_fogParams.x * distance;
        keep = exp(-d * d);
    }
#endif
    return mix(u_fogColor.rgb, color, keep);
#endif
}
)";
}

void SceneUniforms::Attach(const GlProgram& program) {
    const GLuint index = glGetUniformBlockIndex(program.id(), "Scene");
    // The linker may drop a block the program doesn't use; there is then nothing to bind.
    if (index != GL_INVALID_INDEX) glUniformBlockBinding(program.id(), index, kBinding);
}

SceneUniforms::SceneUniforms() {
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_UNIFORM_BUFFER, buffer_);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(Block), nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

SceneUniforms::~SceneUniforms() {
    glDeleteBuffers(1, &buffer_);
}

void SceneUniforms::Set(const SceneLook& look, const CameraView& view, const glm::mat4& viewProjection,
                        const glm::mat4& shadowMatrix) {
    // The light direction goes in as it is and the sky raises its dot product to a high power, so
    // it must have unit length.
    const Block block{
        viewProjection,
        glm::inverse(viewProjection),
        shadowMatrix,
        glm::vec4(look.lightDirection, 0.0f),
        glm::vec4(look.lightColor, 0.0f),
        glm::vec4(look.ambientSky, 0.0f),
        glm::vec4(look.ambientGround, 0.0f),
        glm::vec4(view.position, 1.0f),
        glm::vec4(look.skyColor, 1.0f),
        glm::vec4(look.horizonColor, 1.0f),
        glm::vec4(look.fogColor, look.fog ? 1.0f : 0.0f),
        glm::vec4(look.fogDensity, look.fogStart, look.fogEnd, static_cast<float>(look.fogMode)),
    };
    glBindBuffer(GL_UNIFORM_BUFFER, buffer_);
    // Fresh storage lets draws already queued for an earlier camera keep the old contents without
    // a stall.
    glBufferData(GL_UNIFORM_BUFFER, sizeof(Block), nullptr, GL_DYNAMIC_DRAW);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(Block), &block);
    glBindBufferBase(GL_UNIFORM_BUFFER, kBinding, buffer_);
}

}  // namespace engine
