/*
 * Draws a gathered SceneFrame. Draw picks the profile, renders the shadow map if it is to be used,
 * then runs DrawCamera for the cameras that still affect the picture. DrawCamera sorts the visible
 * meshes into solid, see-through and dome lists, turns them into batches in one shared instance
 * buffer, and draws them in an order that depth testing and blending rely on. DrawSurfaces issues
 * the batches of one group. The lists, the batches and the instance buffer are scratch space that
 * the shadow map and each camera refill, so one pass must finish drawing before the next begins.
 */
#include "engine/backends/desktop/scene/SceneRenderer.h"

#include "engine/backends/desktop/gl/GlApi.h"
#include "engine/backends/desktop/scene/SurfacePainter.h"
#include "engine/backends/desktop/scene/ViewVolume.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Room set aside once so that ordinary frames don't allocate; the lists still grow beyond it.
constexpr size_t kReservedItems = 1024;

// How near to the camera the mesh may come: the distance to the box around it, 0 from inside.
float Nearest(const MeshItem& item, glm::vec3 camera) {
    // A heightfield's heights are not bounded by the unit box used below, so it counts as touching
    // the camera and sorts with the nearest.
    if (item.shape == MeshShape::Heightfield) return 0.0f;
    const float bottom = StandsOnOrigin(item.shape) ? 0.0f : -0.5f;
    // Starts inside out, so the first corner sets both ends.
    glm::vec3 low(1e9f);
    glm::vec3 high(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local(corner & 1 ? 0.5f : -0.5f, corner & 2 ? bottom + 1.0f : bottom,
                              corner & 4 ? 0.5f : -0.5f);
        const glm::vec3 world(item.model * glm::vec4(local, 1.0f));
        low = glm::min(low, world);
        high = glm::max(high, world);
    }
    // On each axis at most one of the two differences is positive, and neither is inside the box.
    // With the box from 2 to 4 and the camera at 0, they are 2 and -4, so the gap is 2.
    return glm::length(glm::max(glm::max(low - camera, camera - high), glm::vec3(0.0f)));
}

// World to view with the camera looking along its +Z, +X to the right of the picture.
glm::mat4 ViewOf(const CameraView& view) {
    // The rows of the matrix are the camera's axes. OpenGL looks along -Z, so the third is the
    // reverse of forward; right, up and back then form a mirrored set, which is why Draw swaps the
    // front face.
    const glm::vec3 right = view.rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = view.rotation * glm::vec3(0, 1, 0);
    const glm::vec3 back = -(view.rotation * glm::vec3(0, 0, 1));
    glm::mat4 m(1.0f);
    for (int i = 0; i < 3; ++i) {
        m[i][0] = right[i];
        m[i][1] = up[i];
        m[i][2] = back[i];
    }
    // Moves the camera to the origin, measured along its own axes. An unrotated camera at (0, 0,
    // -5) gets -5 in the last row, which puts the world's origin 5 units in front of it.
    m[3][0] = -glm::dot(right, view.position);
    m[3][1] = -glm::dot(up, view.position);
    m[3][2] = -glm::dot(back, view.position);
    return m;
}

bool CastsShadow(const MeshItem& item) {
    // The same limit by which DrawCamera sorts a mesh into the see-through list.
    if (item.color.a < 0.999f) return false;
    if (item.shape == MeshShape::Plane || item.shape == MeshShape::Heightfield) return false;
    // Ground slabs and long roads only receive: wider than the shadowed area, they would fill it.
    if (std::max(item.metresPerUnit.x, item.metresPerUnit.z) > 2.0f * ShadowMap::kRadius) return false;
    return item.material != MaterialKind::Glow && item.material != MaterialKind::CloudySky &&
           item.material != MaterialKind::Water;
}

// Flat planes and terrain are seen from below now and then; they are drawn on both sides.
bool TwoSided(const MeshItem& item) {
    return item.shape == MeshShape::Plane || item.shape == MeshShape::Heightfield;
}

}  // namespace

SceneRenderer::SceneRenderer(Log& log) : log_(log) {
    solid_.reserve(kReservedItems);
    seeThrough_.reserve(kReservedItems);
    domes_.reserve(kReservedItems);
}

SceneRenderer::~SceneRenderer() = default;

// Must succeed before Draw, which uses the objects made here. The passes start one after another
// and the first to fail ends the call, leaving its reason in `error`.
bool SceneRenderer::Init(bool lightPath, int multisamples, const SurfacePainter::Pictures& surfaces,
                         std::string& error) {
    light_ = lightPath;
    multisamples_ = multisamples;
    target_ = std::make_unique<SceneTarget>(log_);
    uniforms_ = std::make_unique<SceneUniforms>();
    shaders_ = std::make_unique<MaterialShaders>(log_);
    instances_ = std::make_unique<InstanceBuffer>();
    meshes_ = std::make_unique<MeshLibrary>();
    // A software rasteriser reads the ground's pictures from one mip level, not two.
    textures_ = std::make_unique<SurfaceTextures>(
        surfaces, light_ ? GlTexture::MipFilter::NearestLevel : GlTexture::MipFilter::Blend);
    if (!sky_.Init(error) || !particles_.Init(error) || !lightning_.Init(error) || !projected_.Init(error))
        return false;
    // Without it, the vehicles' shadows are projected; the light path never draws it.
    std::string shadowError;
    shadowMapReady_ = !light_ && shadows_.Init(shadowError);
    return true;
}

glm::vec2 SceneRenderer::PictureShift(const MeshItem& item, double seconds) {
    glm::vec2 shift = item.textureOffset;
    if (item.material == MaterialKind::Water) {
        // Ripples drift on their own; the period keeps the float precise.
        const float drift = static_cast<float>(std::fmod(seconds, 1000.0));
        // The wrap after 1000 seconds doesn't show: by then the drift is 12 and 20 whole repeats,
        // and a shift by whole repeats looks like none.
        shift += glm::vec2(0.012f, 0.02f) * drift;
    }
    return shift;
}

// Skybox and solid colour cover all that earlier cameras drew, so the last such camera is the
// start. Skybox, Depth, SolidColor, Depth gives 2; with no such camera, or no cameras, the result
// is 0.
size_t SceneRenderer::FirstCameraShown(const SceneFrame& frame) {
    size_t first = 0;
    for (size_t i = 0; i < frame.cameras.size(); ++i) {
        const CameraClearFlags flags = frame.cameras[i].camera->clearFlags;
        if (flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor) first = i;
    }
    return first;
}

bool SceneRenderer::CameraChangesPicture(const SceneFrame& frame, size_t index) {
    const Camera& camera = *frame.cameras[index].camera;
    // The other clear modes either paint the background or draw on top of what is there, so those
    // cameras are kept without looking at their masks.
    if (camera.clearFlags != CameraClearFlags::Depth) return true;
    // The next camera tests against the depth this one leaves, so skipping the clear would let
    // older depth hide its meshes.
    if (index + 1 < frame.cameras.size() &&
        frame.cameras[index + 1].camera->clearFlags == CameraClearFlags::Nothing)
        return true;
    const uint32_t mask = camera.cullingMask;
    const auto drawn = [mask](const auto& item) { return (item.layerBit & mask) != 0; };
    return std::any_of(frame.meshes.begin(), frame.meshes.end(), drawn) ||
           std::any_of(frame.bursts.begin(), frame.bursts.end(), drawn) ||
           std::any_of(frame.bolts.begin(), frame.bolts.end(), drawn);
}

void SceneRenderer::Draw(const SceneFrame& frame, glm::ivec2 window, double seconds) {
    // Worked out anew each frame, so a changed quality setting takes effect with the next picture.
    profile_ = RenderProfile::For(frame.qualityLevel, light_, multisamples_);
    // The map is centred on the listener's view, so without a listener there is nowhere to place
    // it.
    const bool shadowMap = profile_.shadows == ShadowTechnique::Map && shadowMapReady_ && frame.hasListener &&
                           !frame.cameras.empty();
    if (shadowMap) DrawShadowMap(frame);

    if (frame.cameras.empty()) {
        // Nothing in 3D (a splash, a loading screen): the window itself is cleared behind the UI,
        // with no smaller picture to draw and stretch onto it.
        target_->Begin(window, 1.0f, 0);
        glClearColor(0.04f, 0.05f, 0.07f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        return;
    }
    // The size of the picture drawn into, which can be smaller than the window.
    const glm::ivec2 size = target_->Begin(window, profile_.sceneScale, profile_.multisamples);
    glFrontFace(GL_CW);  // the view flips handedness: +X is right with +Z forward
    for (size_t i = FirstCameraShown(frame); i < frame.cameras.size(); ++i) {
        // A depth clear over the whole scene costs the rasteriser a pass of its own.
        if (CameraChangesPicture(frame, i)) DrawCamera(frame, frame.cameras[i], size, seconds, shadowMap);
    }
    // Back to OpenGL's default winding for whatever draws next.
    glFrontFace(GL_CCW);
    meshes_->Sweep();
    target_->End(window);
}

void SceneRenderer::DrawShadowMap(const SceneFrame& frame) {
    const CameraView& eye = frame.listener;
    glm::vec3 ahead = eye.rotation * glm::vec3(0, 0, 1);
    ahead.y = 0.0f;
    // Looking straight up or down leaves almost no horizontal direction, and normalising a zero
    // vector would give NaN; the focus then stays at the eye.
    if (glm::length(ahead) > 1e-3f) ahead = glm::normalize(ahead);
    // Puts more of the map in front of the viewer than behind: it reaches about 1.55 radii ahead
    // and 0.45 back.
    const glm::vec3 focus = eye.position + ahead * (ShadowMap::kRadius * 0.55f);
    solid_.clear();
    for (const MeshItem& item : frame.meshes) {
        if (!CastsShadow(item)) continue;
        // Measured to the mesh's origin, not its edge, so the limit goes well beyond the radius:
        // large meshes, and casters outside whose shadows fall inside, are kept.
        if (glm::length(glm::vec3(item.model[3]) - focus) > ShadowMap::kRadius * 1.8f) continue;
        // No distance is needed, as drawing order doesn't change which depth ends up nearest.
        solid_.push_back({&item, 0.0f});
    }
    batches_.Clear();
    const DrawBatches::Range casters = batches_.Add(solid_, DrawBatches::Order::NearFirst, true);
    instances_->Upload(batches_.instances());
    shadows_.Begin(frame.look.lightDirection, focus);
    for (size_t b = casters.first; b < casters.first + casters.count; ++b) {
        const DrawBatches::Batch& batch = batches_.batch(b);
        shadows_.DrawCasters(meshes_->Of(*batch.look), instances_->id(),
                             InstanceBuffer::ByteOffsetOf(batch.firstInstance),
                             static_cast<int>(batch.count));
    }
    shadows_.End();
}

void SceneRenderer::DrawCamera(const SceneFrame& frame, const CameraView& view, glm::ivec2 size,
                               double seconds, bool shadowMap) {
    const Camera& camera = *view.camera;
    // A window of zero height would otherwise divide by zero.
    const float aspect = static_cast<float>(size.x) / static_cast<float>(std::max(1, size.y));
    // A perspective needs a near plane above 0 and a far plane beyond it. Near 0 becomes 0.01;
    // near 5 with far 2 gives a far plane at 5.1.
    const float nearPlane = std::max(0.01f, camera.nearClipPlane);
    const float farPlane = std::max(nearPlane + 0.1f, camera.farClipPlane);
    const glm::mat4 projection = glm::perspective(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)),
                                                  aspect, nearPlane, farPlane);
    const glm::mat4 viewProjection = projection * ViewOf(view);
    uniforms_->Set(frame.look, view, viewProjection, shadows_.worldToShadow());

    // glClear obeys the depth mask, so with writing left off the depth would not be cleared.
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
        // The colour is left alone: a sky paints its own later, and a Depth camera draws over the
        // picture of those before it.
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    const bool sky = camera.clearFlags == CameraClearFlags::Skybox;
    // A camera that shows no layers still clears and may paint the sky.
    if (camera.cullingMask == 0) {
        if (sky) sky_.Draw();
        return;
    }

    const ViewVolume volume(viewProjection);
    solid_.clear();
    seeThrough_.clear();
    domes_.clear();
    for (const MeshItem& item : frame.meshes) {
        if (!(item.layerBit & camera.cullingMask)) continue;
        // Sorted out before the visibility test and whatever its alpha, so a dome is not dropped
        // by the view volume.
        if (item.material == MaterialKind::CloudySky) {
            domes_.push_back({&item, 0.0f});
            continue;
        }
        if (!volume.MayShow(item)) continue;
        (item.color.a < 0.999f ? seeThrough_ : solid_).push_back({&item, Nearest(item, view.position)});
    }
    batches_.Clear();
    // Near things first, so that what they cover is not shaded only to be drawn over.
    const DrawBatches::Range solid = batches_.Add(solid_, DrawBatches::Order::NearFirst, true);
    const DrawBatches::Range flattened = profile_.shadows == ShadowTechnique::Projected
                                             ? projected_.Add(frame, camera.cullingMask, batches_)
                                             : DrawBatches::Range{};
    const DrawBatches::Range domes = batches_.Add(domes_, DrawBatches::Order::NearFirst, false);
    // Blending mixes with what is already in the framebuffer, so the things behind have to be
    // there first.
    const DrawBatches::Range seeThrough = batches_.Add(seeThrough_, DrawBatches::Order::FarFirst, false);
    // The batches are drawn by their offset into this one buffer, so all the groups must be added
    // before it is filled.
    instances_->Upload(batches_.instances());

    glEnable(GL_DEPTH_TEST);
    // Lets through what lies exactly at the cleared depth of the far plane, which GL_LESS would
    // reject.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    if (shadowMap) shadows_.BindDepth(1);
    DrawSurfaces(solid, frame.look, shadowMap, true, seconds);
    // Has to follow the solid surfaces, since it darkens colours already drawn and tests against
    // their depth and stencil.
    projected_.Draw(batches_, flattened, *instances_, *meshes_);

    // The sky last among the opaque, where nothing covers it, and sky domes over it, seen from
    // either side and leaving the depth of the far plane for what comes after.
    if (sky) sky_.Draw();
    // From here the depth is tested but not written, so see-through meshes are hidden by solid
    // ones yet don't cut holes in each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    DrawSurfaces(domes, frame.look, false, false, seconds);
    if (seeThrough.count > 0) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Drawn without culling, so the far side of a see-through mesh shows through the near one.
        DrawSurfaces(seeThrough, frame.look, shadowMap, false, seconds);
        glDisable(GL_BLEND);
    }
    glDepthMask(GL_TRUE);
    particles_.Draw(frame, view);
    lightning_.Draw(frame, view);
    glEnable(GL_CULL_FACE);
}

// Keeps track of the program and shift in use, and changes them only when a batch differs from the
// one before. The mesh in `batch.look` stands for its whole batch: material, shift and culling are
// read from it alone.
void SceneRenderer::DrawSurfaces(DrawBatches::Range range, const SceneLook& look, bool shadowMap,
                                 bool culling, double seconds) {
    const MaterialShaders::Program* program = nullptr;
    MaterialKind programKind{};
    glm::vec2 shift(0.0f);
    for (size_t b = range.first; b < range.first + range.count; ++b) {
        const DrawBatches::Batch& batch = batches_.batch(b);
        const MeshItem& look0 = *batch.look;
        const bool newProgram = !program || programKind != look0.material;
        if (newProgram) {
            program = shaders_->Use(look0.material, shadowMap, look);
            programKind = look0.material;
            // Without a program the batch is skipped; as the pointer stays null, the next batch
            // asks again, even for the same material.
            if (!program) continue;
            glUniform1f(program->repeat, SurfacePainter::RepeatMetres(look0.material));
            textures_->Of(look0.material).Bind(0);
        }
        const glm::vec2 batchShift = PictureShift(look0, seconds);
        // Uniforms belong to a program, so a new one needs the shift set even if its value hasn't
        // changed.
        if (newProgram || batchShift != shift) {
            shift = batchShift;
            glUniform2f(program->scroll, shift.x, shift.y);
        }
        const bool cull = culling && !TwoSided(look0);
        if (cull) {
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
        // One call draws the whole batch. OpenGL 3.3 has no first-instance argument for it, so the
        // start is given as a byte offset into the buffer.
        meshes_->Of(look0).DrawInstances(instances_->id(), InstanceBuffer::ByteOffsetOf(batch.firstInstance),
                                         static_cast<int>(batch.count));
    }
}

}  // namespace engine
