#pragma once

#include "engine/backends/desktop/gl/InstanceBuffer.h"
#include "engine/backends/desktop/gl/SceneTarget.h"
#include "engine/backends/desktop/scene/DrawBatches.h"
#include "engine/backends/desktop/scene/LightningDrawer.h"
#include "engine/backends/desktop/scene/MaterialShaders.h"
#include "engine/backends/desktop/scene/MeshLibrary.h"
#include "engine/backends/desktop/scene/ParticleDrawer.h"
#include "engine/backends/desktop/scene/ProjectedShadows.h"
#include "engine/backends/desktop/scene/RenderProfile.h"
#include "engine/backends/desktop/scene/SceneFrame.h"
#include "engine/backends/desktop/scene/SceneUniforms.h"
#include "engine/backends/desktop/scene/ShadowMap.h"
#include "engine/backends/desktop/scene/SkyPass.h"
#include "engine/backends/desktop/scene/SurfacePainter.h"
#include "engine/backends/desktop/scene/SurfaceTextures.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Log;

// Draws a SceneFrame with OpenGL 3.3, as the RenderProfile of the frame's quality level allows: the
// sun's shadow map once, then every camera whose picture is not painted over by a later one, in
// depth order with its clear flags, field of view, clip planes and culling mask: solid meshes near
// to far in instanced batches, the vehicles' flattened shadows where there is no shadow map, the sky
// where nothing covers it, see-through meshes far to near, particles, lightning. The scene may be drawn
// smaller than the window and stretched onto it. Needs a current GL context for its whole life.
class SceneRenderer {
public:
    explicit SceneRenderer(Log& log);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // `lightPath` draws as for a software rasteriser at every quality level; `multisamples` as
    // DesktopOptions gives it (-1 automatic).
    bool Init(bool lightPath, int multisamples, const SurfacePainter::Pictures& surfaces, std::string& error);
    // Draws onto the window's framebuffer of `window` pixels; `seconds` moves the water.
    void Draw(const SceneFrame& frame, glm::ivec2 window, double seconds);
    // What the last frame was drawn with.
    const RenderProfile& profile() const { return profile_; }

    // The first camera whose picture shows: none before the last that paints every pixel.
    static size_t FirstCameraShown(const SceneFrame& frame);
    // Whether camera `index` changes the picture: not one that only clears the depth and draws nothing,
    // unless the camera after it keeps that depth.
    static bool CameraChangesPicture(const SceneFrame& frame, size_t index);
    // How far the picture of `item`'s material is moved at `seconds`, in repeats: its texture
    // offset, and the drift of water.
    static glm::vec2 PictureShift(const MeshItem& item, double seconds);

private:
    void DrawShadowMap(const SceneFrame& frame);
    void DrawCamera(const SceneFrame& frame, const CameraView& view, glm::ivec2 size, double seconds,
                    bool shadowMap);
    // `culling` drops back faces of all but planes and terrain.
    void DrawSurfaces(DrawBatches::Range range, const SceneLook& look, bool shadowMap, bool culling,
                      double seconds);

    Log& log_;
    bool light_ = false;
    int multisamples_ = RenderProfile::kAutomaticMultisamples;
    RenderProfile profile_;
    std::unique_ptr<SceneTarget> target_;
    std::unique_ptr<SceneUniforms> uniforms_;
    std::unique_ptr<MaterialShaders> shaders_;
    std::unique_ptr<InstanceBuffer> instances_;
    std::unique_ptr<MeshLibrary> meshes_;
    std::unique_ptr<SurfaceTextures> textures_;
    SkyPass sky_;
    ShadowMap shadows_;
    ProjectedShadows projected_;
    ParticleDrawer particles_;
    LightningDrawer lightning_;
    bool shadowMapReady_ = false;
    DrawBatches batches_;
    std::vector<DrawEntry> solid_;
    std::vector<DrawEntry> seeThrough_;
    std::vector<DrawEntry> domes_;
};

}  // namespace engine
