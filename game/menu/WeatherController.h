#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

#include <glm/vec4.hpp>

namespace engine {
class RenderSettings;
}

namespace trailbus {

// Gives "GamePlay" its look when the level starts: sunny, or a thunderstorm for a rain level, with
// rain, a cloudy sky drawn by its own camera behind the scene, and a camera for the lightning.
class WeatherController : public engine::Component {
public:
    engine::Ref<engine::Camera> mainCamera;
    glm::vec4 sunnyAmbientSkyColor{0.52f, 0.60f, 0.72f, 1.0f};
    engine::Ref<engine::GameObject> Weather_Rain;  // the rain effect
    glm::vec4 rainAmbientSkyColor{0.42f, 0.45f, 0.52f, 1.0f};
    // The overcast that every view clearing to the sky draws in a storm, straight up and at the
    // horizon; a sunny level keeps the scene's own sky.
    glm::vec4 rainSkyColor{0.46f, 0.48f, 0.52f, 1.0f};
    glm::vec4 rainHorizonColor{0.62f, 0.64f, 0.66f, 1.0f};
    engine::Ref<engine::GameObject> ThunderCam;    // its camera draws the lightning
    engine::Ref<engine::GameObject> ThunderBolts;  // carries the lightning cycle
    engine::Ref<engine::AudioSource> Thunder_AS;   // the storm's thunder, played by the lightning cycle
    engine::Ref<engine::GameObject> SkyDomeCam;    // its camera draws the cloudy sky
    engine::Ref<engine::GameObject> CloudySkyDome;

    // No rain and no storm before the level decides.
    void Awake() override;
    // The current level's look: a thunderstorm on a rain level, sunny otherwise.
    void Start() override;

    // Sunny for false; a thunderstorm for true, after which the main camera clears depth only and
    // the sky cameras draw the background.
    void Toggle_Weather(bool rain);
    void SetWeatherTo_Sunny();
    void SetWeatherTo_ThunderStorm();
    void SetHorizonToRain();
    // Restarts the sky cameras, sky dome first, so that a camera moved under another view draws again.
    void ResetRainCams();
    void DisableRain();

private:
    void SetHorizonToSunny();
    void StopAllRains();
    void StopRainCams();
    void SetAmbientSkyColor(const glm::vec4& color);
    engine::RenderSettings* SceneLook() const;
};

}  // namespace trailbus
