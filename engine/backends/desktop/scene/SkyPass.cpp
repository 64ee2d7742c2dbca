#include "engine/backends/desktop/scene/SkyPass.h"

#include "engine/backends/desktop/gl/GlApi.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {

constexpr const char* kVertex = R"(#version 330 core
out vec2 v_clip;
void main() {
    // One triangle that covers the screen.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_clip = corner * 2.0 - 1.0;
    gl_Position = vec4(v_clip, 1.0, 1.0);  // on the far plane: only where nothing was drawn
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec2 v_clip;
uniform mat4 u_inverseViewProjection;
uniform vec3 u_cameraPosition;
uniform vec3 u_skyColor;
uniform vec3 u_horizonColor;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
out vec4 o_color;
void main() {
    vec4 far = u_inverseViewProjection * vec4(v_clip, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - u_cameraPosition);
    float up = direction.y;
    vec3 color = up > 0.0 ? mix(u_horizonColor, u_skyColor, pow(up, 0.55))
                          : mix(u_horizonColor, u_horizonColor * 0.82, clamp(-up * 5.0, 0.0, 1.0));
    float toSun = max(dot(direction, -u_lightDirection), 0.0);
    color += u_lightColor * (pow(toSun, 900.0) * 1.2 + pow(toSun, 12.0) * 0.12);
    o_color = vec4(color, 1.0);
}
)";

}  // namespace

SkyPass::~SkyPass() {
    if (emptyVertexArray_) glDeleteVertexArrays(1, &emptyVertexArray_);
}

bool SkyPass::Init(std::string& error) {
    if (!program_.Build(kVertex, kFragment, error)) return false;
    glGenVertexArrays(1, &emptyVertexArray_);
    inverseViewProjection_ = program_.Location("u_inverseViewProjection");
    cameraPosition_ = program_.Location("u_cameraPosition");
    skyColor_ = program_.Location("u_skyColor");
    horizonColor_ = program_.Location("u_horizonColor");
    lightDirection_ = program_.Location("u_lightDirection");
    lightColor_ = program_.Location("u_lightColor");
    return true;
}

void SkyPass::Draw(const SceneLook& look, const glm::mat4& inverseViewProjection, glm::vec3 cameraPosition) {
    program_.Use();
    glUniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, glm::value_ptr(inverseViewProjection));
    glUniform3fv(cameraPosition_, 1, glm::value_ptr(cameraPosition));
    glUniform3fv(skyColor_, 1, glm::value_ptr(look.skyColor));
    glUniform3fv(horizonColor_, 1, glm::value_ptr(look.horizonColor));
    glUniform3fv(lightDirection_, 1, glm::value_ptr(look.lightDirection));
    glUniform3fv(lightColor_, 1, glm::value_ptr(look.lightColor));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

}  // namespace engine
