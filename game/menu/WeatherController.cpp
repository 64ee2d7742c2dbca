/*
 * Switches the rain objects, sky cameras and scene colours between a sunny and a storm look. Awake
 * hides the rain, then Start reads the current level's data and applies one look through
 * Toggle_Weather. Object references may be unset: the helpers skip those.
 */
#include "game/menu/WeatherController.h"

#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "game/level/LevelManger.h"

namespace trailbus {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Switches the camera component off and on, leaving the object's own active state alone.
void Restart(const engine::Ref<engine::GameObject>& object) {
    if (!object) return;
    if (auto* camera = object->GetComponent<engine::Camera>()) {
        camera->SetEnabled(false);
        camera->SetEnabled(true);
    }
}

}  // namespace

void WeatherController::Awake() {
    StopAllRains();
}

void WeatherController::Start() {
    Toggle_Weather(LevelManger::currentLevelData.isRainLevel);
}

void WeatherController::Toggle_Weather(bool rain) {
    if (!rain) {
        SetWeatherTo_Sunny();
        return;
    }
    SetWeatherTo_ThunderStorm();
    // Clearing colour here would wipe the background that the sky cameras have already drawn.
    if (mainCamera) mainCamera->clearFlags = engine::CameraClearFlags::Depth;
}

void WeatherController::SetWeatherTo_Sunny() {
    StopAllRains();
    StopRainCams();
    SetHorizonToSunny();
}

void WeatherController::SetWeatherTo_ThunderStorm() {
    // The horizon comes first because it stops the rain and the bolts; called after the two lines
    // below, it would hide them again.
    SetHorizonToRain();
    SetShown(Weather_Rain, true);
    SetShown(ThunderBolts, true);
}

void WeatherController::SetHorizonToSunny() {
    StopAllRains();
    SetAmbientSkyColor(sunnyAmbientSkyColor);
    SetShown(CloudySkyDome, false);
}

void WeatherController::SetHorizonToRain() {
    StopAllRains();
    SetAmbientSkyColor(rainAmbientSkyColor);
    if (engine::RenderSettings* look = SceneLook()) {
        look->skyColor = rainSkyColor;
        look->horizonColor = rainHorizonColor;
    }
    SetShown(CloudySkyDome, true);
    SetShown(SkyDomeCam, true);
    SetShown(ThunderCam, true);
    // Comes after both camera objects are shown, so the restart acts on active objects.
    ResetRainCams();
}

void WeatherController::StopAllRains() {
    SetShown(Weather_Rain, false);
    SetShown(ThunderBolts, false);
}

void WeatherController::StopRainCams() {
    SetShown(SkyDomeCam, false);
    SetShown(ThunderCam, false);
}

void WeatherController::ResetRainCams() {
    Restart(SkyDomeCam);
    Restart(ThunderCam);
}

// Leaves the cloudy dome and the scene's colours as they are, unlike SetWeatherTo_Sunny.
void WeatherController::DisableRain() {
    StopAllRains();
    StopRainCams();
}

void WeatherController::SetAmbientSkyColor(const glm::vec4& color) {
    if (engine::RenderSettings* look = SceneLook()) look->ambientSkyColor = color;
}

engine::RenderSettings* WeatherController::SceneLook() const {
    // The scene's look is shown with the shared scenery, which may still be hidden.
    return world().FindObjectOfType<engine::RenderSettings>(true);
}

}  // namespace trailbus
