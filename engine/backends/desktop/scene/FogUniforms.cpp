/*
 * Keeps the fog's shader text beside the code that feeds it. Find stores the uniform locations of
 * one program, and Set writes through them; before Find they are -1, which GL silently ignores.
 */
#include "engine/backends/desktop/scene/FogUniforms.h"

#include "engine/backends/desktop/gl/GlApi.h"
#include "engine/backends/desktop/gl/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine {

// Here keep is the share of the surface's own colour that remains: in mode 0, with start 10 and
// end 50, a distance of 30 keeps half.
const char* FogUniforms::Glsl() {
    return R"(
uniform int u_fogOn;
uniform int u_fogMode;
uniform vec3 u_fogColor;
uniform vec3 u_fogParams;  // density, start, end
vec3 ApplyFog(vec3 color, float distance) {
    if (u_fogOn == 0) return color;
    float keep;
    if (u_fogMode == 0) {
        keep = clamp((u_fogParams.z - distance) / (u_fogParams.z - u_fogParams.y), 0.0, 1.0);
    } else if (u_fogMode == 1) {
        keep = exp(-u_fogParams.x * distance);
    } else {
        float d = u_fogParams.x * distance;
        keep = exp(-d * d);
    }
    return mix(u_fogColor, color, keep);
}
)";
}

void FogUniforms::Find(const GlProgram& program) {
    on_ = program.Location("u_fogOn");
    mode_ = program.Location("u_fogMode");
    color_ = program.Location("u_fogColor");
    params_ = program.Location("u_fogParams");
}

void FogUniforms::Set(const SceneLook& look) const {
    glUniform1i(on_, look.fog ? 1 : 0);
    // The enum's number goes to the shader as it is, so its values must agree with the u_fogMode
    // tests.
    glUniform1i(mode_, static_cast<int>(look.fogMode));
    glUniform3fv(color_, 1, glm::value_ptr(look.fogColor));
    glUniform3f(params_, look.fogDensity, look.fogStart, look.fogEnd);
}

}  // namespace engine
