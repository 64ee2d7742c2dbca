#pragma once

#include "engine/render/FogMode.h"
#include "engine/render/MaterialKind.h"
#include "engine/render/MeshShape.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class DeformableSurface;
class HeightfieldCollider;
class MeshRenderer;
class ParticleBurst;
class ThunderstormEffect;

// A camera to draw from, with its world pose.
struct CameraView {
    const Camera* camera = nullptr;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// A mesh to draw: its unit mesh placed in the world.
struct MeshItem {
    MeshShape shape = MeshShape::Box;
    // The grid of heights to draw, for MeshShape::Heightfield: a heightfield's or a soft surface's.
    const HeightfieldCollider* heightfield = nullptr;
    const DeformableSurface* surface = nullptr;
    glm::mat4 model{1.0f};          // unit mesh to world: object pose, renderer centre and size
    glm::vec3 metresPerUnit{1.0f};  // how long one unit of the mesh is in the world along each axis
    glm::vec4 color{1.0f};
    MaterialKind material = MaterialKind::Flat;
    glm::vec2 textureOffset{0.0f};  // in repeats of the material's picture
    uint32_t layerBit = 1;
};

// A vehicle and the ground it stands on, for shadows cast by its shape alone: its meshes are
// meshes[firstMesh] onwards.
struct VehicleShadow {
    glm::vec3 groundPoint{0.0f};  // under the vehicle, between its wheels' contact points
    glm::vec3 groundNormal{0.0f, 1.0f, 0.0f};
    uint32_t firstMesh = 0;
    uint32_t meshCount = 0;
};

struct BurstItem {
    const ParticleBurst* burst = nullptr;
    uint32_t layerBit = 1;
};

// A thunderstorm effect with a bolt to draw.
struct BoltItem {
    const ThunderstormEffect* storm = nullptr;
    uint32_t layerBit = 1;
};

// The light, fog and sky of the frame, from the scene's RenderSettings and DirectionalLight or
// their defaults.
struct SceneLook {
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    glm::vec3 fogColor{0.0f};
    float fogDensity = 0.0f;
    float fogStart = 0.0f;
    float fogEnd = 1.0f;
    glm::vec3 skyColor{0.0f};
    glm::vec3 horizonColor{0.0f};
    glm::vec3 ambientSky{0.0f};
    glm::vec3 ambientGround{0.0f};
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};  // where the light travels, unit length
    glm::vec3 lightColor{1.0f};                   // colour times intensity
};

// Everything one frame draws, gathered from the world before any drawing starts. Pointers are
// valid until the world runs its next frame.
struct SceneFrame {
    std::vector<CameraView> cameras;  // in drawing order: lower depth first
    std::vector<MeshItem> meshes;
    std::vector<BurstItem> bursts;
    std::vector<BoltItem> bolts;
    std::vector<VehicleShadow> vehicles;
    SceneLook look;
    int qualityLevel = 0;  // the device's graphics setting
    bool hasListener = false;
    CameraView
        listener;  // where sound is heard from: the main camera, else the first camera drawing anything
};

}  // namespace engine
