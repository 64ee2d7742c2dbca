#include "scenes/gameplay/SharedObjectsBuilder.h"

#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/PostEffectProfile.h"
#include "engine/render/RenderSettings.h"
#include "game/level/GameObjectsContainer.h"
#include "game/ui/PostEffectActivater.h"
#include "game/vehicle/VehicleCameraController.h"
#include "scenes/gameplay/AddMeshRenderer.h"
#include "scenes/gameplay/WeatherBuilder.h"

#include <memory>

namespace trailbus {

namespace {

constexpr float kValleyFloor = -13.8f;  // just above the fall zones, so a falling bus drops out of view
constexpr int kTrees = 48;

engine::GameObject& Inactive(engine::World& world, const char* name, engine::GameObject* parent = nullptr) {
    engine::GameObject& object = world.CreateObject(name, parent);
    object.SetActive(false);
    return object;
}

// The valley the tracks run above: a grass floor with trees and rocks on both sides, the same
// for every level that lays no valley of its own. Scenery only: nothing here collides.
void BuildScenery(engine::World& world, engine::GameObject& environment) {
    // The valley floor on either side of the tracks, which are at most 80 m wide; laid in tiles a
    // size the renderer handles like any other box, and none hidden under a track.
    constexpr float kTile = 100.0f;
    for (const float x : {-kTile * 0.9f, kTile * 0.9f}) {
        for (int row = -1; row < 4; ++row) {
            engine::GameObject& tile = world.CreateObject("ValleyFloor", &environment);
            tile.transform.SetLocalPosition(
                {x, kValleyFloor - 0.5f, (static_cast<float>(row) + 0.5f) * kTile});
            AddMeshRenderer(tile, engine::MeshShape::Box, {kTile, 1.0f, kTile}, glm::vec4(1.0f),
                            engine::MaterialKind::Grass);
        }
    }

    engine::Random random(7);  // the same valley every time
    for (int i = 0; i < kTrees; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float x = side * random.Range(22.0f, 90.0f);
        const float z = random.Range(-40.0f, 260.0f);
        const bool rock = i % 6 == 5;
        engine::GameObject& tree = world.CreateObject(rock ? "Rock" : "Tree", &environment);
        tree.transform.SetLocalPosition({x, kValleyFloor, z});
        tree.transform.SetEulerAngles({0.0f, random.Range(0.0f, 360.0f), 0.0f});
        const float scale = random.Range(0.8f, 1.4f);
        if (rock) {
            AddMeshRenderer(tree, engine::MeshShape::Rock, glm::vec3(3.0f * scale),
                            {0.55f, 0.53f, 0.5f, 1.0f});
        } else {
            AddMeshRenderer(tree, engine::MeshShape::Tree, {5.0f * scale, 12.0f * scale, 5.0f * scale},
                            {0.25f, 0.55f, 0.25f, 1.0f});
        }
    }
}

}  // namespace

void SharedObjectsBuilder::Build(engine::World& world, GameObjectsContainer& container, bool withValley) {
    // Shared scenery under every level; the level manager shows it at set-up.
    engine::GameObject& environment = Inactive(world, "Environment");
    environment.AddComponent<engine::RenderSettings>();
    engine::GameObject& sun = world.CreateObject("Sun", &environment);
    sun.transform.SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<engine::DirectionalLight>();
    if (withValley) BuildScenery(world, environment);
    container.Environment = environment;

    BuildCameras(world, container);
    BuildWeather(world, container);
    BuildTemplates(world, container);
}

void SharedObjectsBuilder::BuildCameras(engine::World& world, GameObjectsContainer& container) {
    engine::GameObject& main = world.CreateObject("MainCamera");
    main.tag = "MainCamera";
    auto& camera = main.AddComponent<engine::Camera>();
    camera.farClipPlane = 600.0f;
    // Chase values of the level scene; tunnels move the height between 6 and 4.5.
    auto& follow = main.AddComponent<VehicleCameraController>();
    follow._Camera = camera;
    follow.CameraHeight = 6.0f;
    follow.CameraDistance = 10.0f;
    follow.defaultCameraDistance = 10.0f;
    follow.isShowBack = false;
    // The chase stays behind the bus's tail, also while it reverses.
    follow.smoothFollowSettings.followVelocity = false;
    // Post-processing and fog by device class, for this camera and for the level's other cameras.
    main.AddComponent<PostEffectActivater>().effectProfile = std::make_shared<engine::PostEffectProfile>();
    container.MainCamera = main;
    container.vehicleCameraCon = follow;

    // Drawn first, behind everything; the game keeps it a child of the camera in use.
    engine::GameObject& sky = world.CreateObject("SkyDomeCam", &main);
    auto& skyCamera = sky.AddComponent<engine::Camera>();
    skyCamera.depth = -1.0f;
    skyCamera.cullingMask = 0;
    container.SkyDomeCam = sky;

    engine::GameObject& ui = world.CreateObject("UICamera");
    auto& uiCamera = ui.AddComponent<engine::Camera>();
    uiCamera.clearFlags = engine::CameraClearFlags::Depth;
    uiCamera.depth = 1.0f;
    uiCamera.cullingMask = 1u << kUiLayer;
    container.UICamera = ui;

    // On no camera: the completion switches the driving camera off and places the confetti over the
    // bus, where the finish camera looks.
    engine::GameObject& confetti = Inactive(world, "ConfettiParticles");
    confetti.AddComponent<engine::ParticleBurst>(engine::ParticleStyle::Confetti);
    container.ConfettiParticles = confetti;
}

void SharedObjectsBuilder::BuildWeather(engine::World& world, GameObjectsContainer& container) {
    WeatherBuilder::Build(world, container);
}

void SharedObjectsBuilder::BuildTemplates(engine::World& world, GameObjectsContainer& container) {
    // Moves under the bus at set-up and is shown once the objective closes.
    container.trafficSpawner = Inactive(world, "trafficSpawner");
    container.trafficParent = world.CreateObject("trafficParent");

    // The buses take this one effect over when they start.
    engine::GameObject& coinEffect = Inactive(world, "coinEffectPrefab");
    coinEffect.AddComponent<engine::ParticleBurst>(engine::ParticleStyle::Sparkle);
    container.coinEffectPrefab = coinEffect;
}

}  // namespace trailbus
