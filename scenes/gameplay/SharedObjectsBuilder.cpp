#include "scenes/gameplay/SharedObjectsBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/level/GameObjectsContainer.h"
#include "game/vehicle/VehicleCameraController.h"

namespace trailbus {

namespace {

engine::GameObject& Inactive(engine::World& world, const char* name, engine::GameObject* parent = nullptr) {
    engine::GameObject& object = world.CreateObject(name, parent);
    object.SetActive(false);
    return object;
}

}  // namespace

void SharedObjectsBuilder::Build(engine::World& world, GameObjectsContainer& container) {
    // Shared scenery under every level; the level manager shows it at set-up.
    engine::GameObject& environment = Inactive(world, "Environment");
    world.CreateObject("Sun", &environment).transform.SetEulerAngles({50.0f, -30.0f, 0.0f});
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
    container.UICamera = ui;

    container.ConfettiParticles = Inactive(world, "ConfettiParticles");
}

void SharedObjectsBuilder::BuildWeather(engine::World& world, GameObjectsContainer& container) {
    container.weatherCon = world.CreateObject("weatherCon");
    container.lightningCon = world.CreateObject("lightningCon");
    container.rainParticles = Inactive(world, "rainParticles", container.MainCamera.Get());

    engine::GameObject& rain = world.CreateObject("rainAudio");
    auto& rainSource = rain.AddComponent<engine::AudioSource>();
    rainSource.clip = engine::ClipSynth::NoiseBurst("rain", 4.0f, 0.2f);
    rainSource.loop = true;
    container.rainAudio = rainSource;

    engine::GameObject& thunder = world.CreateObject("thunderSFX");
    auto& thunderSource = thunder.AddComponent<engine::AudioSource>();
    thunderSource.clip = engine::ClipSynth::NoiseBurst("thunder", 2.5f, 0.8f, 7);
    container.thunderSFX = thunderSource;
}

void SharedObjectsBuilder::BuildTemplates(engine::World& world, GameObjectsContainer& container) {
    // Moves under the bus at set-up and is shown once the objective closes.
    container.trafficSpawner = Inactive(world, "trafficSpawner");
    container.trafficParent = world.CreateObject("trafficParent");

    engine::GameObject& templates = Inactive(world, "PassengerTemplates");
    container.Civilian = {world.CreateObject("Civilian0", &templates),
                          world.CreateObject("Civilian1", &templates)};
    container.ConstructionWorker = world.CreateObject("ConstructionWorker", &templates);
    // The buses take this one effect over when they start.
    container.coinEffectPrefab = Inactive(world, "coinEffectPrefab");
}

}  // namespace trailbus
