/*
 * Turns the particles of the visible bursts into camera-facing quads and blends them over the
 * scene in a single draw. Draw walks the bursts, shapes each particle by its style and lets Quad
 * append two triangles to vertices_, which is refilled on every call. The soft value carried by
 * each vertex tells the fragment shader which falloff to use, so the three styles share one
 * program. Init must have succeeded before Draw is called.
 */
#include "engine/backends/desktop/scene/ParticleDrawer.h"

#include "engine/backends/desktop/gl/GlApi.h"
#include "engine/backends/desktop/scene/SceneUniforms.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <cstddef>

namespace engine {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_corner;
layout(location = 3) in float a_soft;
out vec4 v_color;
out vec2 v_corner;
out float v_soft;
out vec3 v_world;
void main() {
    v_color = a_color;
    v_corner = a_corner;
    v_soft = a_soft;
    v_world = a_position;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// v_soft is the same at all corners of a quad, so the thresholds halfway between 0, 1 and 2 pick
// the style despite interpolation. A glow fades from its centre: at r = 0.75 the alpha is
// multiplied by 0.25 to the power 1.5, or 0.125. Nearly invisible pixels are dropped.
constexpr const char* kFragment = R"(
in vec4 v_color;
in vec2 v_corner;
in float v_soft;
in vec3 v_world;
out vec4 o_color;
void main() {
    float alpha = v_color.a;
    if (v_soft > 1.5) {
        alpha *= 1.0 - abs(v_corner.x);
    } else if (v_soft > 0.5) {
        float r = length(v_corner);
        if (r > 1.0) discard;
        alpha *= pow(1.0 - r, 1.5);
    }
    if (alpha <= 0.003) discard;
    vec3 color = ApplyFog(v_color.rgb, length(v_world - u_cameraPosition.xyz));
    o_color = vec4(color, alpha);
}
)";

// How long a rain streak is: the distance the drop covers in this many seconds.
constexpr float kStreakSeconds = 0.035f;

}  // namespace

bool ParticleDrawer::Init(std::string& error) {
    // The fog is read from the block: particles cover few pixels, so one program serves every fog.
    const std::string head = std::string("#version 330 core\n") + SceneUniforms::Glsl();
    if (!program_.Build((head + kVertex).c_str(), (head + kFragment).c_str(), error)) return false;
    SceneUniforms::Attach(program_);
    // The attributes are listed in the order of the shader's locations 0 to 3; a change to Vertex
    // has to be made here and in kVertex too.
    triangles_.Init(sizeof(Vertex), {{3, offsetof(Vertex, position)},
                                     {4, offsetof(Vertex, color)},
                                     {2, offsetof(Vertex, corner)},
                                     {1, offsetof(Vertex, soft)}});
    return true;
}

// across and along are half extents, so the quad is twice as long each way. The corner values run
// from -1 to 1 whatever the size, which lets the shader measure its falloff from them.
void ParticleDrawer::Quad(glm::vec3 center, glm::vec3 across, glm::vec3 along, glm::vec4 color, float soft) {
    const Vertex corners[4] = {
        {center - across - along, color, {-1, -1}, soft},
        {center + across - along, color, {1, -1}, soft},
        {center + across + along, color, {1, 1}, soft},
        {center - across + along, color, {-1, 1}, soft},
    };
    for (int index : {0, 1, 2, 0, 2, 3}) vertices_.push_back(corners[index]);
}

void ParticleDrawer::Draw(const SceneFrame& frame, const CameraView& view) {
    vertices_.clear();
    const glm::vec3 right = view.rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = view.rotation * glm::vec3(0, 1, 0);
    for (const BurstItem& item : frame.bursts) {
        if ((item.layerBit & view.camera->cullingMask) == 0) continue;
        const ParticleBurst& burst = *item.burst;
        for (const Particle& p : burst.particles()) {
            // Without a positive lifetime a particle counts as finished: its alpha becomes 0 and
            // the shader discards it.
            const float life = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
            glm::vec4 color = p.color;
            // Full strength until 70% of the life, then a linear fade: at life 0.85 the factor is
            // 0.15 / 0.3 = 0.5.
            color.a *= glm::clamp((1.0f - life) / 0.3f, 0.0f, 1.0f);
            const float half = p.size * 0.5f;
            switch (burst.style) {
                case ParticleStyle::Confetti: {
                    // A flake turning about its own axis shows its edge now and then.
                    const float flutter = std::cos(p.spin);
                    const glm::vec3 across =
                        (right * std::cos(p.spin * 0.7f) + up * std::sin(p.spin * 0.7f)) * half;
                    // Perpendicular to across within the view plane. A negative flutter mirrors
                    // the quad and reverses its winding, which is harmless while culling is off.
                    const glm::vec3 along =
                        glm::cross(view.rotation * glm::vec3(0, 0, 1), across) * (0.6f * flutter);
                    Quad(p.position, across, along, color, 0.0f);
                    break;
                }
                case ParticleStyle::Sparkle: {
                    // Shrinks to 40% of its size by the end; halfway through its life it is at
                    // 70%.
                    const float shrink = half * (1.0f - 0.6f * life);
                    Quad(p.position, right * shrink, up * shrink, color, 1.0f);
                    break;
                }
                case ParticleStyle::Rain: {
                    // Half the streak: at 20 m/s the whole is 0.7 m long. The quad is centred one
                    // half back, so its front end lies at the drop's position.
                    const glm::vec3 along = p.velocity * (kStreakSeconds * 0.5f);
                    const glm::vec3 toCamera = view.position - p.position;
                    glm::vec3 across = glm::cross(along, toCamera);
                    const float length = glm::length(across);
                    // A drop that is still or moves straight along the line of sight gives no
                    // direction for the width, and dividing by the length would fail. The continue
                    // moves on to the next particle.
                    if (length <= 1e-6f) continue;
                    across *= half / length;
                    Quad(p.position - along, across, along, color, 2.0f);
                    break;
                }
            }
        }
    }
    if (vertices_.empty()) return;

    program_.Use();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Particles are tested against the scene's depth but do not write their own, since they are
    // not sorted and would otherwise cut holes in one another.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    triangles_.Draw(vertices_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace engine
