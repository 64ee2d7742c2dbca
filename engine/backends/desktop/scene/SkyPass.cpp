/*
 * Paints the sky with one screen-covering triangle at the far plane, turning each pixel back into
 * a world direction and colouring it by height and by closeness to the sun. `Init` builds the
 * program around the shared scene block. `Draw` relies on `SceneUniforms::Set` having run for the
 * camera, and goes after the opaque meshes so that it fills only the pixels they left.
 */
#include "engine/backends/desktop/scene/SkyPass.h"

#include "engine/backends/desktop/gl/GlApi.h"
#include "engine/backends/desktop/scene/SceneUniforms.h"

namespace engine {
namespace {

// Vertex numbers 0, 1 and 2 give the clip corners (-1,-1), (3,-1) and (-1,3), so no vertex buffer
// is needed.
constexpr const char* kVertex = R"(
// The far-plane point under each corner, interpolated straight across the screen: the point under
// any pixel, before its division by w.
noperspective out vec4 v_far;
void main() {
    // One triangle that covers the screen.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vec2 clip = corner * 2.0 - 1.0;
    v_far = u_inverseViewProjection * vec4(clip, 1.0, 1.0);
    gl_Position = vec4(clip, 1.0, 1.0);  // on the far plane: only where nothing was drawn
}
)";

// Below the horizon the colour darkens to 82%, reached at `up` = -0.2. The exponent 900 is 512 +
// 256 + 128 + 4, and 12 is 8 + 4.
constexpr const char* kFragment = R"(
noperspective in vec4 v_far;
out vec4 o_color;
void main() {
    vec3 direction = normalize(v_far.xyz / v_far.w - u_cameraPosition.xyz);
    float up = direction.y;
    vec3 horizon = u_horizonColor.rgb;
    vec3 color = up > 0.0 ? mix(horizon, u_skyColor.rgb, pow(up, 0.55))
                          : mix(horizon, horizon * 0.82, clamp(-up * 5.0, 0.0, 1.0));
    // The sun's disc (its 900th power) and glow (12th), by squaring: cheaper than pow per pixel.
    float toSun = max(dot(direction, -u_lightDirection.xyz), 0.0);
    float p4 = toSun * toSun;
    p4 *= p4;
    float p8 = p4 * p4;
    float p128 = p8 * p8;  // 16
    p128 *= p128;          // 32
    p128 *= p128;          // 64
    p128 *= p128;
    float p256 = p128 * p128;
    float p512 = p256 * p256;
    color += u_lightColor.rgb * (p512 * p256 * p128 * p4 * 1.2 + p8 * p4 * 0.12);
    o_color = vec4(color, 1.0);
}
)";

}  // namespace

SkyPass::~SkyPass() {
    if (emptyVertexArray_) glDeleteVertexArrays(1, &emptyVertexArray_);
}

bool SkyPass::Init(std::string& error) {
    // #version has to come first, and the block must precede the code that uses its names.
    const std::string head = std::string("#version 330 core\n#define FOG_NONE\n") + SceneUniforms::Glsl();
    if (!program_.Build((head + kVertex).c_str(), (head + kFragment).c_str(), error)) return false;
    SceneUniforms::Attach(program_);
    // A core profile refuses to draw without a bound vertex array, even one with no attributes.
    glGenVertexArrays(1, &emptyVertexArray_);
    return true;
}

void SkyPass::Draw() {
    program_.Use();
    glEnable(GL_DEPTH_TEST);
    // The triangle's depth equals the cleared 1.0, which GL_LESS would reject.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Depth writes must be back on, or the next depth clear would do nothing.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

}  // namespace engine
