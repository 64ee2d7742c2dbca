/*
 * Builds and hands out the GLSL programs that scene meshes are drawn with. One vertex and one
 * fragment source serve every variant: Build puts a block of defines and the shared uniform text
 * in front of them, and the defines choose lighting, texturing, markings and fog. Use maps a
 * material, the shadow choice and the fog to a slot, builds that slot on first demand, and leaves
 * the program current so that the caller can set its per-batch uniforms. A slot that failed stays
 * marked, so a broken shader costs one compile and one log line, not one per draw.
 */
#include "engine/backends/desktop/scene/MaterialShaders.h"

#include "engine/backends/desktop/gl/GlApi.h"
#include "engine/backends/desktop/scene/SceneFrame.h"
#include "engine/backends/desktop/scene/SceneUniforms.h"
#include "engine/core/Log.h"

#include <string>

namespace engine {
namespace {

// The mat4 at location 4 fills locations 4 to 7, which is why the next attribute starts at 8.
// v_local is the position scaled to metres, so a picture keeps its size however the mesh is
// stretched. The road's half width takes the mesh to be one unit wide: a scale of 8 gives 4 m.
// PIXEL_LIGHT and VERTEX_LIGHT are alternatives, and the outputs under each define must match the
// fragment source's inputs.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec3 a_color;
layout(location = 3) in float a_tint;
layout(location = 4) in mat4 i_model;
layout(location = 8) in vec4 i_normal0;  // xyz: normal matrix column; w: metres per unit
layout(location = 9) in vec4 i_normal1;
layout(location = 10) in vec4 i_normal2;
layout(location = 11) in vec4 i_color;
layout(location = 12) in float a_sunlight;
// Every mesh is flat-shaded: a face's corners share its normal and its paint, so those are handed
// on flat and only the positions are interpolated across the face.
out vec3 v_world;
flat out vec3 v_albedo;
flat out float v_alpha;
#ifdef PIXEL_LIGHT
flat out vec3 v_normal;
flat out float v_sunlight;
#endif
#ifdef VERTEX_LIGHT
// Every face is flat and the sun is a direction, so without a shadow map a face's light is the
// same all over it: it is worked out per corner instead of for every pixel.
flat out vec3 v_lightFront;
flat out vec3 v_lightBack;
vec3 LightOf(vec3 normal) {
    float diffuse = max(dot(normal, -u_lightDirection.xyz), 0.0) * a_sunlight;
    vec3 ambient = mix(u_ambientGround.rgb, u_ambientSky.rgb, normal.y * 0.5 + 0.5);
    return ambient + u_lightColor.rgb * (0.66 * diffuse);
}
#endif
#ifdef SURFACE
out vec3 v_local;
flat out vec3 v_localNormal;
#endif
#ifdef ROAD
flat out float v_halfWidth;  // metres
#endif
#ifdef SHADOW_MAP
out vec4 v_shadow;
#endif
void main() {
    vec4 world = i_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_albedo = a_color * mix(vec3(1.0), i_color.rgb, a_tint);
    v_alpha = i_color.a;
#ifdef PIXEL_LIGHT
    v_normal = mat3(i_normal0.xyz, i_normal1.xyz, i_normal2.xyz) * a_normal;
    v_sunlight = a_sunlight;
#endif
#ifdef VERTEX_LIGHT
    vec3 normal = normalize(mat3(i_normal0.xyz, i_normal1.xyz, i_normal2.xyz) * a_normal);
    v_lightFront = LightOf(normal);
    v_lightBack = LightOf(-normal);
#endif
#ifdef SURFACE
    v_local = a_position * vec3(i_normal0.w, i_normal1.w, i_normal2.w);
    v_localNormal = a_normal;
#endif
#ifdef ROAD
    v_halfWidth = i_normal0.w * 0.5;
#endif
#ifdef SHADOW_MAP
    v_shadow = u_shadowMatrix * world;
#endif
    gl_Position = u_viewProjection * world;
}
)";

// The picture is projected along the axis the local normal leans to most, so meshes carry no
// texture coordinates. On a road 8 m wide the edge lines sit 3.5 m from the middle and are 0.18 m
// wide, and the centre dashes run 3 m on and 3 m off; a road of 6 m or less gets the dashes alone.
// WATER and the shadow lookup act inside PIXEL_LIGHT, so neither shows without it. Points outside
// the shadow map count as lit.
constexpr const char* kFragment = R"(
in vec3 v_world;
flat in vec3 v_albedo;
flat in float v_alpha;
#ifdef PIXEL_LIGHT
flat in vec3 v_normal;
flat in float v_sunlight;
#endif
#ifdef VERTEX_LIGHT
flat in vec3 v_lightFront;
flat in vec3 v_lightBack;
#endif
#ifdef SURFACE
in vec3 v_local;
flat in vec3 v_localNormal;
uniform sampler2D u_surface;
uniform float u_repeat;
uniform vec2 u_scroll;
#endif
#ifdef ROAD
flat in float v_halfWidth;
#endif
#ifdef SHADOW_MAP
in vec4 v_shadow;
uniform sampler2DShadow u_shadowMap;
#endif
out vec4 o_color;

#ifdef SHADOW_MAP
float Lit(vec3 normal) {
    vec3 p = v_shadow.xyz / v_shadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(u_shadowMap, 0));
    float bias = 0.0006 + 0.0012 * (1.0 - max(dot(normal, -u_lightDirection.xyz), 0.0));
    // Four filtered taps: each compares a 2 x 2 block, so the edge is soft over about three texels.
    float sum = 0.0;
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y) sum += texture(u_shadowMap, vec3(p.xy + (vec2(x, y) - 0.5) * texel * 1.5, p.z - bias));
    // Far from the focus the shadows fade out instead of ending at a hard edge.
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
    return mix(1.0, sum / 4.0, fade);
}
#endif

void main() {
    vec3 albedo = v_albedo;
#ifdef SURFACE
#ifdef SKY
    // Clouds on a layer overhead, seen along the direction from the dome's centre.
    vec3 toward = normalize(v_local);
    vec2 uv = toward.xz / (abs(toward.y) + 0.2) * (0.25 * u_repeat);
#else
    vec3 axis = abs(v_localNormal);
    bool top = axis.y >= axis.x && axis.y >= axis.z;
    vec2 uv = top ? v_local.xz : (axis.x >= axis.z ? v_local.zy : v_local.xy);
#endif
    albedo *= texture(u_surface, uv / u_repeat + u_scroll).rgb;
#ifdef ROAD
    if (top) {
        float x = abs(v_local.x);
        float dash = step(x, 0.1) * step(fract(v_local.z / 6.0), 0.5);
        float edge = v_halfWidth > 3.0 ? step(abs(x - (v_halfWidth - 0.5)), 0.09) : 0.0;
        albedo = mix(albedo, vec3(0.92, 0.90, 0.82), max(dash, edge));
    }
#endif
#endif
    vec3 color = albedo;
#ifdef VERTEX_LIGHT
    color = albedo * (gl_FrontFacing ? v_lightFront : v_lightBack);
#endif
#ifdef PIXEL_LIGHT
    vec3 normal = normalize(v_normal);
    if (!gl_FrontFacing) normal = -normal;
    float diffuse = max(dot(normal, -u_lightDirection.xyz), 0.0) * v_sunlight;
#ifdef SHADOW_MAP
    diffuse *= Lit(normal);
#endif
    vec3 ambient = mix(u_ambientGround.rgb, u_ambientSky.rgb, normal.y * 0.5 + 0.5);
    color = albedo * (ambient + u_lightColor.rgb * (0.66 * diffuse));
#ifdef WATER
    vec3 toEye = normalize(u_cameraPosition.xyz - v_world);
    vec3 halfway = normalize(toEye - u_lightDirection.xyz);
    color += u_lightColor.rgb * pow(max(dot(normal, halfway), 0.0), 90.0) * 0.6;
#endif
#endif
    // Bright sunlit faces roll off instead of clipping to white.
    vec3 over = max(color - 0.85, 0.0);
    color = min(color, 0.85) + over / (1.0 + over * 2.0);
#ifndef SKY
    color = ApplyFog(color, length(v_world - u_cameraPosition.xyz));
#endif
    o_color = vec4(color, v_alpha);
}
)";

// The numbers are those of FogVariantOf; 0 and anything above 3 give no fog.
const char* FogDefine(size_t fog) {
    switch (fog) {
        case 1:
            return "#define FOG_LINEAR\n";
        case 2:
            return "#define FOG_EXP\n";
        case 3:
            return "#define FOG_EXP2\n";
        default:
            return "#define FOG_NONE\n";
    }
}

// Shifts the mode up by one to keep 0 for no fog. The result is part of a slot index, so it must
// stay below kFogVariants: a further mode needs that count and FogDefine extended with it.
size_t FogVariantOf(const SceneLook& look) {
    return look.fog ? 1 + static_cast<size_t>(look.fogMode) : 0;
}

}  // namespace

// Dirt, grass and mud share one program, because they can differ in the bound picture, the
// uniforms and the instance data without any change to the shader code.
MaterialShaders::Surface MaterialShaders::SurfaceOf(MaterialKind kind) {
    switch (kind) {
        case MaterialKind::Flat:
            return Surface::Plain;
        case MaterialKind::Road:
            return Surface::Road;
        case MaterialKind::Dirt:
        case MaterialKind::Grass:
        case MaterialKind::Mud:
            return Surface::Textured;
        case MaterialKind::Water:
            return Surface::Water;
        case MaterialKind::Glow:
            return Surface::Glow;
        case MaterialKind::CloudySky:
            return Surface::Sky;
    }
    // The switch has no default, so a compiler can warn when a new kind is left out; a value that
    // no case names ends up here and is drawn plain.
    return Surface::Plain;
}

const MaterialShaders::Program* MaterialShaders::Use(MaterialKind kind, bool shadowMap,
                                                     const SceneLook& look) {
    const Surface surface = SurfaceOf(kind);
    // Glowing and sky surfaces are not lit, so they receive no shadow either.
    if (surface == Surface::Glow || surface == Surface::Sky) shadowMap = false;
    // The sky's shader skips ApplyFog, so one sky program serves all fog settings instead of equal
    // copies being compiled.
    const size_t fog = surface == Surface::Sky ? 0 : FogVariantOf(look);
    // Surface, shadow and fog act as the digits of one number, so no two combinations share a
    // slot. A road (2) with shadows and fog variant 1 gives (2 * 2 + 1) * 4 + 1 = 21, out of 48
    // slots.
    const size_t slot = (static_cast<size_t>(surface) * 2 + (shadowMap ? 1 : 0)) * kFogVariants + fog;
    if (!programs_[slot] && !failed_[slot]) {
        programs_[slot] = Build(surface, shadowMap, fog);
        failed_[slot] = !programs_[slot];
    }
    // On null the caller has to skip its draw, since no program for this material has been made
    // current.
    if (!programs_[slot]) return nullptr;
    programs_[slot]->program.Use();
    return programs_[slot].get();
}

std::unique_ptr<MaterialShaders::Program> MaterialShaders::Build(Surface surface, bool shadowMap,
                                                                 size_t fog) {
    // GLSL wants the version line before everything else, and the defines have to precede the
    // shared text and the two bodies, whose #ifdef lines read them.
    std::string defines = "#version 330 core\n";
    defines += FogDefine(fog);
    const auto define = [&defines](const char* name) { defines += std::string("#define ") + name + "\n"; };
    if (surface != Surface::Glow && surface != Surface::Sky) {
        // The shadow map and the water's glint differ from pixel to pixel; the rest of the light
        // does not.
        define(shadowMap || surface == Surface::Water ? "PIXEL_LIGHT" : "VERTEX_LIGHT");
    }
    // Plain and glowing surfaces have no picture, so their programs neither pass v_local on nor
    // declare u_surface, u_repeat and u_scroll.
    if (surface != Surface::Plain && surface != Surface::Glow) define("SURFACE");
    if (surface == Surface::Road) define("ROAD");
    if (surface == Surface::Water) define("WATER");
    if (surface == Surface::Sky) define("SKY");
    if (shadowMap) define("SHADOW_MAP");
    const std::string head = defines + SceneUniforms::Glsl();
    const std::string vertex = head + kVertex;
    const std::string fragment = head + kFragment;

    auto built = std::make_unique<Program>();
    std::string error;
    // Returning null frees the unfinished Program, and Use then marks the slot as failed.
    if (!built->program.Build(vertex.c_str(), fragment.c_str(), error)) {
        log_.Errorf("A scene shader did not build, so some surfaces are not drawn: {}", error);
        return nullptr;
    }
    SceneUniforms::Attach(built->program);
    // glUniform1i writes to the current program, so this has to come first. The sampler units are
    // stored in the program and need setting just once: the picture is read from texture unit 0
    // and the shadow map from unit 1, and callers must bind them there.
    built->program.Use();
    glUniform1i(built->program.Location("u_surface"), 0);
    glUniform1i(built->program.Location("u_shadowMap"), 1);
    // Variants without SURFACE have no such uniforms. GL gives -1 as the location of a missing
    // uniform and ignores a write to it.
    built->repeat = built->program.Location("u_repeat");
    built->scroll = built->program.Location("u_scroll");
    return built;
}

}  // namespace engine
