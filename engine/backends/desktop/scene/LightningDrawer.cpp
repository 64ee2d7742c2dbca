/*
 * Draws lightning as flat strips turned towards the camera. Each Draw refills the vertex list from
 * the frame's bolts, giving every segment a wide faint ribbon and a narrow bright one, then sends
 * the whole list in one additive draw. Init must have succeeded first, as it builds the program
 * and sets the vertex layout.
 */
#include "engine/backends/desktop/scene/LightningDrawer.h"

#include "engine/backends/desktop/gl/GlApi.h"
#include "engine/backends/desktop/scene/SceneUniforms.h"
#include "engine/render/Camera.h"
#include "engine/weather/ThunderstormEffect.h"

#include <glm/geometric.hpp>

#include <cstddef>

namespace engine {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in float a_across;
out vec4 v_color;
out float v_across;
void main() {
    v_color = a_color;
    v_across = a_across;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// Alpha is full on the strip's centre line and zero at its edges; halfway out, 0.5 squared leaves
// a quarter.
constexpr const char* kFragment = R"(
in vec4 v_color;
in float v_across;
out vec4 o_color;
void main() {
    float fade = 1.0 - abs(v_across);
    o_color = vec4(v_color.rgb, v_color.a * fade * fade);
}
)";

constexpr float kGlowWidth = 7.0f;  // times the core's width
constexpr float kGlowAlpha = 0.35f;

}  // namespace

bool LightningDrawer::Init(std::string& error) {
    const std::string head = std::string("#version 330 core\n") + SceneUniforms::Glsl();
    if (!program_.Build((head + kVertex).c_str(), (head + kFragment).c_str(), error)) return false;
    SceneUniforms::Attach(program_);
    // The entries follow the shader's locations 0 to 2, each with its number of floats.
    triangles_.Init(
        sizeof(Vertex),
        {{3, offsetof(Vertex, position)}, {4, offsetof(Vertex, color)}, {1, offsetof(Vertex, across)}});
    return true;
}

void LightningDrawer::Ribbon(glm::vec3 from, glm::vec3 to, glm::vec3 eye, float halfWidth, glm::vec4 color) {
    // At right angles to both the segment and the line from its middle to the eye, so the strip
    // shows its broad side.
    glm::vec3 across = glm::cross(to - from, eye - (from + to) * 0.5f);
    const float length = glm::length(across);
    // A segment of no length, or one pointing straight at the eye, has no sideways direction and
    // is left out.
    if (length <= 1e-6f) return;
    across *= halfWidth / length;
    const Vertex corners[4] = {
        {from - across, color, -1.0f},
        {from + across, color, 1.0f},
        {to + across, color, 1.0f},
        {to - across, color, -1.0f},
    };
    for (int index : {0, 1, 2, 0, 2, 3}) vertices_.push_back(corners[index]);
}

void LightningDrawer::Draw(const SceneFrame& frame, const CameraView& view) {
    vertices_.clear();
    for (const BoltItem& item : frame.bolts) {
        if ((item.layerBit & view.camera->cullingMask) == 0) continue;
        const ThunderstormEffect& storm = *item.storm;
        glm::vec4 core = storm.color;
        // The glow is copied from the core after this, so both dim together.
        core.a *= storm.brightness();
        glm::vec4 glow = core;
        glow.a *= kGlowAlpha;
        for (const ThunderstormEffect::Segment& segment : storm.segments()) {
            Ribbon(segment.from, segment.to, view.position, segment.width * kGlowWidth * 0.5f, glow);
            Ribbon(segment.from, segment.to, view.position, segment.width * 0.5f, core);
        }
    }
    if (vertices_.empty()) return;

    program_.Use();
    glEnable(GL_BLEND);
    // Adding light gives the same sum in whatever order the ribbons come, so they need no sorting.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    triangles_.Draw(vertices_);
    // Clearing the depth buffer obeys this mask too, so it has to be on again before the next
    // clear.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace engine
