/*
 * Puts together a level's storm from objects that are mostly wired by reference: three cameras
 * drawn in layers, a rain emitter, two sound sources, a sun that flashes and the controllers that
 * run them. Each part is created before whatever refers to it, so the controllers come last and
 * are handed finished pieces. The same thunder source, sun light and animator are shared between
 * several of them. What the game needs later is registered in the container along the way.
 */
#include "scenes/gameplay/WeatherBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/GameClips.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/ParticleBurst.h"
#include "engine/weather/LightningFlash.h"
#include "engine/weather/ThunderstormEffect.h"
#include "game/level/GameObjectsContainer.h"
#include "game/menu/LightningControl.h"
#include "game/menu/StormFollowsView.h"
#include "game/menu/WeatherController.h"
#include "scenes/gameplay/AddMeshRenderer.h"

namespace trailbus {

namespace {

constexpr float kSkyFar = 4000.0f;    // metres: the sky cameras see the whole dome
constexpr float kDomeSize = 3000.0f;  // metres across, far beyond any level
constexpr float kFlashPeak = 2.6f;    // the sun's intensity at a flash's brightest; dark in between
// Turns a layer number into its culling mask bit, so layer 8 gives 256 and layer 9 gives 512. The
// layer must lie between 0 and 31, since a wider shift of a 32-bit value is undefined.
constexpr uint32_t Bit(int layer) {
    return 1u << layer;
}

engine::GameObject& Inactive(engine::World& world, const char* name, engine::GameObject* parent = nullptr) {
    engine::GameObject& object = world.CreateObject(name, parent);
    object.SetActive(false);
    return object;
}

// The sun lights a storm only in flashes: "Idle" keeps it dark, each flash pattern is a few
// quick strokes.
std::vector<engine::LightningFlash::Pattern> FlashPatterns() {
    // Each key pairs a time with a light intensity. Flash0 starts at 2.6, dips to 0.3 at 0.08,
    // strikes again at 2.08 and is dark by 0.5. Every pattern ends at zero, so no flash leaves the
    // sun lit.
    return {
        {"Idle", {{0.0f, 0.0f}}},
        {"Flash0", {{0.0f, kFlashPeak}, {0.08f, 0.3f}, {0.14f, kFlashPeak * 0.8f}, {0.5f, 0.0f}}},
        {"Flash1",
         {{0.0f, kFlashPeak * 0.6f},
          {0.06f, 0.1f},
          {0.12f, kFlashPeak},
          {0.2f, 0.4f},
          {0.26f, kFlashPeak * 0.7f},
          {0.7f, 0.0f}}},
        {"Flash2", {{0.0f, kFlashPeak}, {0.35f, 0.0f}}},
    };
}

}  // namespace

// The container must already hold the main camera, the sky camera and an environment with a "Sun"
// below it, because they are dereferenced straight away.
void WeatherBuilder::Build(engine::World& world, GameObjectsContainer& container) {
    engine::GameObject& mainCamera = *container.MainCamera;
    auto& camera = *mainCamera.GetComponent<engine::Camera>();
    // Clears bits 256 and 512 and leaves the other layers alone. Otherwise the driving camera
    // would draw the dome and the bolts a second time, in the scene itself.
    camera.cullingMask &= ~(Bit(kSkyLayer) | Bit(kLightningLayer));

    // Rain falls around whichever camera the game hangs it under, and is heard with it.
    engine::GameObject& rain = Inactive(world, "rainParticles", &mainCamera);
    rain.AddComponent<engine::ParticleBurst>(engine::ParticleStyle::Rain);
    container.rainParticles = rain;
    auto& rainSound = world.CreateObject("rainAudio", &rain).AddComponent<engine::AudioSource>();
    rainSound.clip = engine::GameClips::Rain();
    rainSound.loop = true;
    rainSound.playOnAwake = true;
    rainSound.SetVolume(0.6f);
    container.rainAudio = rainSound;

    auto& thunder = world.CreateObject("thunderSFX").AddComponent<engine::AudioSource>();
    container.thunderSFX = thunder;

    // Behind the scene: the cloudy dome, then the lightning, then the driving camera over both.
    engine::GameObject& skyCam = *container.SkyDomeCam;
    auto& skyCamera = *skyCam.GetComponent<engine::Camera>();
    skyCamera.depth = -2.0f;
    skyCamera.cullingMask = Bit(kSkyLayer);
    skyCamera.farClipPlane = kSkyFar;
    engine::GameObject& dome = Inactive(world, "CloudySkyDome");
    dome.layer = kSkyLayer;
    AddMeshRenderer(dome, engine::MeshShape::Sphere, glm::vec3(kDomeSize), glm::vec4(1.0f),
                    engine::MaterialKind::CloudySky);

    engine::GameObject& thunderCam = world.CreateObject("ThunderCam", &skyCam);
    auto& thunderCamera = thunderCam.AddComponent<engine::Camera>();
    thunderCamera.depth = -1.0f;
    // Clearing depth alone keeps the dome that the sky camera has just drawn; clearing colour as
    // well would wipe it out before the bolts are added.
    thunderCamera.clearFlags = engine::CameraClearFlags::Depth;
    thunderCamera.cullingMask = Bit(kLightningLayer);
    thunderCamera.farClipPlane = kSkyFar;
    engine::GameObject& bolts = world.CreateObject("Lightning", &thunderCam);
    bolts.layer = kLightningLayer;
    bolts.AddComponent<engine::ThunderstormEffect>();

    engine::GameObject& sun = *container.Environment->Find("Sun");
    auto& flashAnimator = sun.AddComponent<engine::Animator>();
    auto& flash = sun.AddComponent<engine::LightningFlash>();
    flash.light = sun.GetComponent<engine::DirectionalLight>();
    flash.animator = flashAnimator;
    flash.patterns = FlashPatterns();

    engine::GameObject& lightningObject = Inactive(world, "lightningCon");
    auto& lightning = lightningObject.AddComponent<LightningControl>();
    lightning.DLight = flash.light;
    lightning.DLight_Animator = flashAnimator;
    // These names must match the flash patterns above. "Idle" is left out because it is the dark
    // state and not a strike.
    lightning.LightningAnimations = {"Flash0", "Flash1", "Flash2"};
    lightning.Thunder_AS = thunder;
    lightning.Thunder_AClips = {engine::GameClips::Thunder(), engine::GameClips::ThunderRumble()};
    container.lightningCon = lightningObject;

    engine::GameObject& weatherObject = world.CreateObject("weatherCon");
    auto& weather = weatherObject.AddComponent<WeatherController>();
    weather.mainCamera = camera;
    weather.Weather_Rain = rain;
    weather.ThunderCam = thunderCam;
    // This is the object that carries LightningControl, not the "Lightning" object under the
    // thunder camera.
    weather.ThunderBolts = lightningObject;
    weather.Thunder_AS = thunder;
    weather.SkyDomeCam = skyCam;
    weather.CloudySkyDome = dome;
    auto& follow = weatherObject.AddComponent<StormFollowsView>();
    follow.SkyDomeCam = skyCam;
    follow.CloudySkyDome = dome;
    container.weatherCon = weatherObject;
}

}  // namespace trailbus
