#include "engine/backends/desktop/scene/SceneRenderer.h"

#include "engine/backends/desktop/gl/GlApi.h"
#include "engine/backends/desktop/scene/SurfacePainter.h"
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec3 a_color;
layout(location = 3) in float a_tint;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProjection;
uniform mat4 u_shadowMatrix;
uniform vec4 u_color;
uniform vec3 u_metresPerUnit;
out vec3 v_world;
out vec3 v_normal;
out vec3 v_albedo;
out vec3 v_local;
out vec3 v_localNormal;
out vec4 v_shadow;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    v_albedo = a_color * mix(vec3(1.0), u_color.rgb, a_tint);
    v_local = a_position * u_metresPerUnit;
    v_localNormal = a_normal;
    v_shadow = u_shadowMatrix * world;
    gl_Position = u_viewProjection * world;
}
)";

constexpr const char* kFragmentHead = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec3 v_albedo;
in vec3 v_local;
in vec3 v_localNormal;
in vec4 v_shadow;
uniform vec4 u_color;
uniform int u_material;
uniform sampler2D u_surface;
uniform float u_repeat;
uniform vec2 u_scroll;
uniform vec3 u_metresPerUnit;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform vec3 u_cameraPosition;
uniform sampler2DShadow u_shadowMap;
uniform int u_shadowsOn;
out vec4 o_color;
const int kFlat = 0, kRoad = 1, kWater = 5, kGlow = 6, kSky = 7;
)";

constexpr const char* kFragmentMain = R"(
float Lit(vec3 normal) {
    if (u_shadowsOn == 0) return 1.0;
    vec3 p = v_shadow.xyz / v_shadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(u_shadowMap, 0));
    float bias = 0.0006 + 0.0012 * (1.0 - max(dot(normal, -u_lightDirection), 0.0));
    // Four filtered taps: each compares a 2 x 2 block, so the edge is soft over about three texels.
    float sum = 0.0;
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y) sum += texture(u_shadowMap, vec3(p.xy + (vec2(x, y) - 0.5) * texel * 1.5, p.z - bias));
    // Far from the focus the shadows fade out instead of ending at a hard edge.
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
    return mix(1.0, sum / 4.0, fade);
}

void main() {
    vec3 normal = normalize(v_normal);
    if (!gl_FrontFacing) normal = -normal;
    vec3 axis = abs(v_localNormal);
    bool top = axis.y >= axis.x && axis.y >= axis.z;
    vec2 uv = top ? v_local.xz : (axis.x >= axis.z ? v_local.zy : v_local.xy);
    if (u_material == kSky) {
        // Clouds on a layer overhead, seen along the direction from the dome's centre.
        vec3 toward = normalize(v_local);
        uv = toward.xz / (abs(toward.y) + 0.2) * (0.25 * u_repeat);
    }
    vec3 albedo = v_albedo;
    if (u_material != kFlat && u_material != kGlow) albedo *= texture(u_surface, uv / u_repeat + u_scroll).rgb;
    if (u_material == kRoad && top) {
        float halfWidth = u_metresPerUnit.x * 0.5;
        float x = abs(v_local.x);
        float dash = step(x, 0.1) * step(fract(v_local.z / 6.0), 0.5);
        float edge = halfWidth > 3.0 ? step(abs(x - (halfWidth - 0.5)), 0.09) : 0.0;
        albedo = mix(albedo, vec3(0.92, 0.90, 0.82), max(dash, edge));
    }
    vec3 color = albedo;
    if (u_material != kGlow && u_material != kSky) {
        float diffuse = max(dot(normal, -u_lightDirection), 0.0);
        vec3 ambient = mix(u_ambientGround, u_ambientSky, normal.y * 0.5 + 0.5);
        color = albedo * (ambient + u_lightColor * (0.66 * diffuse * Lit(normal)));
        if (u_material == kWater) {
            vec3 toEye = normalize(u_cameraPosition - v_world);
            vec3 halfway = normalize(toEye - u_lightDirection);
            color += u_lightColor * pow(max(dot(normal, halfway), 0.0), 90.0) * 0.6;
        }
    }
    // Bright sunlit faces roll off instead of clipping to white.
    vec3 over = max(color - 0.85, 0.0);
    color = min(color, 0.85) + over / (1.0 + over * 2.0);
    if (u_material != kSky) color = ApplyFog(color, length(v_world - u_cameraPosition));
    o_color = vec4(color, u_color.a);
}
)";

// A sphere around the unit mesh wherever its origin sits (centred or standing on it).
float RadiusOf(const MeshItem& item) {
    return glm::length(glm::vec3(item.model[0])) + glm::length(glm::vec3(item.model[1])) +
           glm::length(glm::vec3(item.model[2]));
}

// How near to the camera the mesh may come: the distance to the box around it, 0 from inside.
float Nearest(const MeshItem& item, glm::vec3 camera) {
    if (item.shape == MeshShape::Heightfield) return 0.0f;
    // The unit box of centred shapes and of the models standing on their origin together.
    glm::vec3 low(1e9f);
    glm::vec3 high(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 1.0f : -0.5f,
                              corner & 4 ? 0.5f : -0.5f);
        const glm::vec3 world(item.model * glm::vec4(local, 1.0f));
        low = glm::min(low, world);
        high = glm::max(high, world);
    }
    return glm::length(glm::max(glm::max(low - camera, camera - high), glm::vec3(0.0f)));
}

bool MayBeSeen(const MeshItem& item, const std::array<glm::vec4, 6>& planes) {
    if (item.shape == MeshShape::Heightfield) return true;
    const glm::vec3 center(item.model[3]);
    const float radius = RadiusOf(item);
    for (const glm::vec4& plane : planes) {
        if (glm::dot(glm::vec3(plane), center) + plane.w < -radius) return false;
    }
    return true;
}

std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
    std::array<glm::vec4, 6> planes;
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (glm::vec4& plane : planes) plane /= glm::length(glm::vec3(plane));
    return planes;
}

// World to view with the camera looking along its +Z, +X to the right of the picture.
glm::mat4 ViewOf(const CameraView& view) {
    const glm::vec3 right = view.rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = view.rotation * glm::vec3(0, 1, 0);
    const glm::vec3 back = -(view.rotation * glm::vec3(0, 0, 1));
    glm::mat4 m(1.0f);
    for (int i = 0; i < 3; ++i) {
        m[i][0] = right[i];
        m[i][1] = up[i];
        m[i][2] = back[i];
    }
    m[3][0] = -glm::dot(right, view.position);
    m[3][1] = -glm::dot(up, view.position);
    m[3][2] = -glm::dot(back, view.position);
    return m;
}

bool CastsShadow(const MeshItem& item) {
    if (item.color.a < 0.999f) return false;
    if (item.shape == MeshShape::Plane || item.shape == MeshShape::Heightfield) return false;
    // Ground slabs and long roads only receive: wider than the shadowed area, they would fill it.
    if (std::max(item.metresPerUnit.x, item.metresPerUnit.z) > 2.0f * ShadowMap::kRadius) return false;
    return item.material != MaterialKind::Glow && item.material != MaterialKind::CloudySky &&
           item.material != MaterialKind::Water;
}

}  // namespace

bool SceneRenderer::Init(std::string& error) {
    const std::string fragment = std::string(kFragmentHead) + FogUniforms::Glsl() + kFragmentMain;
    if (!program_.Build(kVertex, fragment.c_str(), error)) return false;
    const auto at = [this](const char* name) { return program_.Location(name); };
    at_ = {at("u_model"),      at("u_normalMatrix"),  at("u_viewProjection"), at("u_shadowMatrix"),
           at("u_color"),      at("u_metresPerUnit"), at("u_material"),       at("u_surface"),
           at("u_repeat"),     at("u_scroll"),        at("u_lightDirection"), at("u_lightColor"),
           at("u_ambientSky"), at("u_ambientGround"), at("u_cameraPosition"), at("u_shadowMap"),
           at("u_shadowsOn")};
    fog_.Find(program_);
    meshes_ = std::make_unique<MeshLibrary>();
    textures_ = std::make_unique<SurfaceTextures>();
    if (!sky_.Init(error) || !particles_.Init(error)) return false;
    std::string shadowError;
    shadowsReady_ = shadows_.Init(shadowError);  // without shadows the game still looks right
    return true;
}

const GlMesh& SceneRenderer::MeshOf(const MeshItem& item) {
    if (item.shape == MeshShape::Heightfield) return meshes_->Terrain(*item.heightfield, item.metresPerUnit);
    return meshes_->Shape(item.shape);
}

void SceneRenderer::Draw(const SceneFrame& frame, glm::ivec2 viewport, double seconds) {
    glViewport(0, 0, viewport.x, viewport.y);
    glFrontFace(GL_CW);  // the view flips handedness: +X is right with +Z forward
    if (frame.cameras.empty()) {
        glClearColor(0.04f, 0.05f, 0.07f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    DrawShadows(frame, viewport);
    for (const CameraView& view : frame.cameras) DrawCamera(frame, view, viewport, seconds);
    meshes_->Sweep();
    glFrontFace(GL_CCW);
}

void SceneRenderer::DrawShadows(const SceneFrame& frame, glm::ivec2 viewport) {
    if (!shadowsReady_ || !frame.shadows || !frame.hasListener) return;
    const CameraView& eye = frame.listener;
    glm::vec3 ahead = eye.rotation * glm::vec3(0, 0, 1);
    ahead.y = 0.0f;
    if (glm::length(ahead) > 1e-3f) ahead = glm::normalize(ahead);
    const glm::vec3 focus = eye.position + ahead * (ShadowMap::kRadius * 0.55f);
    shadows_.Begin(frame.look.lightDirection, focus);
    for (const MeshItem& item : frame.meshes) {
        if (!CastsShadow(item)) continue;
        if (glm::length(glm::vec3(item.model[3]) - focus) > ShadowMap::kRadius * 1.8f) continue;
        shadows_.DrawCaster(MeshOf(item), item.model);
    }
    shadows_.End(viewport.x, viewport.y);
}

void SceneRenderer::DrawCamera(const SceneFrame& frame, const CameraView& view, glm::ivec2 viewport,
                               double seconds) {
    const Camera& camera = *view.camera;
    const float aspect = static_cast<float>(viewport.x) / static_cast<float>(std::max(1, viewport.y));
    const float nearPlane = std::max(0.01f, camera.nearClipPlane);
    const float farPlane = std::max(nearPlane + 0.1f, camera.farClipPlane);
    const glm::mat4 projection = glm::perspective(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)),
                                                  aspect, nearPlane, farPlane);
    const glm::mat4 viewProjection = projection * ViewOf(view);

    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    const bool sky = camera.clearFlags == CameraClearFlags::Skybox;
    if (camera.cullingMask == 0) {
        if (sky) sky_.Draw(frame.look, glm::inverse(viewProjection), view.position);
        return;
    }

    program_.Use();
    const SceneLook& look = frame.look;
    glUniformMatrix4fv(at_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(at_.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadows_.worldToShadow()));
    glUniform3fv(at_.lightDirection, 1, glm::value_ptr(look.lightDirection));
    glUniform3fv(at_.lightColor, 1, glm::value_ptr(look.lightColor));
    glUniform3fv(at_.ambientSky, 1, glm::value_ptr(look.ambientSky));
    glUniform3fv(at_.ambientGround, 1, glm::value_ptr(look.ambientGround));
    glUniform3fv(at_.cameraPosition, 1, glm::value_ptr(view.position));
    glUniform1i(at_.surface, 0);
    glUniform1i(at_.shadowMap, 1);
    glUniform1i(at_.shadowsOn, shadowsReady_ && frame.shadows && frame.hasListener ? 1 : 0);
    fog_.Set(look);
    shadows_.BindDepth(1);

    const std::array<glm::vec4, 6> planes = FrustumPlanes(viewProjection);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);

    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    opaque_.clear();
    seeThrough_.clear();
    for (const MeshItem& item : frame.meshes) {
        if (!(item.layerBit & camera.cullingMask) || item.material == MaterialKind::CloudySky) continue;
        if (!MayBeSeen(item, planes)) continue;
        (item.color.a < 0.999f ? seeThrough_ : opaque_).push_back({&item, Nearest(item, view.position)});
    }
    // Near things first, so that what they cover is not shaded only to be drawn over.
    std::sort(opaque_.begin(), opaque_.end(),
              [](const Ordered& a, const Ordered& b) { return a.key < b.key; });
    for (const Ordered& entry : opaque_) {
        // Flat planes and terrain are seen from below now and then; they are drawn on both sides.
        const bool twoSided =
            entry.item->shape == MeshShape::Plane || entry.item->shape == MeshShape::Heightfield;
        if (twoSided) glDisable(GL_CULL_FACE);
        DrawMesh(*entry.item, seconds);
        if (twoSided) glEnable(GL_CULL_FACE);
    }
    // The sky last among the opaque, where nothing covers it, and sky domes over it, seen from
    // either side and leaving the depth of the far plane for what comes after.
    if (sky) sky_.Draw(frame.look, glm::inverse(viewProjection), view.position);
    program_.Use();
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (const MeshItem& item : frame.meshes) {
        if ((item.layerBit & camera.cullingMask) && item.material == MaterialKind::CloudySky)
            DrawMesh(item, seconds);
    }
    glDepthMask(GL_TRUE);

    if (!seeThrough_.empty()) {
        std::sort(seeThrough_.begin(), seeThrough_.end(),
                  [](const Ordered& a, const Ordered& b) { return a.key > b.key; });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const Ordered& entry : seeThrough_) DrawMesh(*entry.item, seconds);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    particles_.Draw(frame, view, viewProjection);
}

void SceneRenderer::DrawMesh(const MeshItem& item, double seconds) {
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
    glUniformMatrix4fv(at_.model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(at_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(at_.color, 1, glm::value_ptr(item.color));
    glUniform3fv(at_.metresPerUnit, 1, glm::value_ptr(item.metresPerUnit));
    glUniform1i(at_.material, static_cast<int>(item.material));
    glUniform1f(at_.repeat, SurfacePainter::RepeatMetres(item.material));
    const float drift =
        item.material == MaterialKind::Water ? static_cast<float>(std::fmod(seconds, 1000.0)) : 0.0f;
    glUniform2f(at_.scroll, drift * 0.012f, drift * 0.02f);
    textures_->Of(item.material).Bind(0);
    MeshOf(item).Draw();
}

}  // namespace engine
