#pragma once

#include "engine/backends/desktop/gl/GlProgram.h"
#include "engine/backends/desktop/scene/FogUniforms.h"
#include "engine/backends/desktop/scene/MeshLibrary.h"
#include "engine/backends/desktop/scene/ParticleDrawer.h"
#include "engine/backends/desktop/scene/SceneFrame.h"
#include "engine/backends/desktop/scene/ShadowMap.h"
#include "engine/backends/desktop/scene/SkyPass.h"
#include "engine/backends/desktop/scene/SurfaceTextures.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Draws a SceneFrame with OpenGL 3.3: the sun's shadows once, then every camera in depth order with
// its clear flags, field of view, clip planes and culling mask: opaque meshes near to far, the sky
// where they leave it showing, see-through meshes far to near, particles. Needs a current GL context for its
// whole life.
class SceneRenderer {
public:
    SceneRenderer() = default;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init(std::string& error);
    // Draws into the current framebuffer of `viewport` pixels; `seconds` moves the water.
    void Draw(const SceneFrame& frame, glm::ivec2 viewport, double seconds);

private:
    struct Locations {
        int model, normalMatrix, viewProjection, shadowMatrix, color, metresPerUnit;
        int material, surface, repeat, scroll, lightDirection, lightColor, ambientSky, ambientGround;
        int cameraPosition, shadowMap, shadowsOn;
    };

    const GlMesh& MeshOf(const MeshItem& item);
    void DrawShadows(const SceneFrame& frame, glm::ivec2 viewport);
    void DrawCamera(const SceneFrame& frame, const CameraView& view, glm::ivec2 viewport, double seconds);
    void DrawMesh(const MeshItem& item, double seconds);

    GlProgram program_;
    Locations at_{};
    FogUniforms fog_;
    std::unique_ptr<MeshLibrary> meshes_;
    std::unique_ptr<SurfaceTextures> textures_;
    SkyPass sky_;
    ShadowMap shadows_;
    ParticleDrawer particles_;
    struct Ordered {
        const MeshItem* item;
        float key;  // how near to the camera the mesh comes
    };

    bool shadowsReady_ = false;
    std::vector<Ordered> opaque_;
    std::vector<Ordered> seeThrough_;
};

}  // namespace engine
