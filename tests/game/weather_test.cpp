/*
 * Checks three parts of the weather: the look of a sunny or a rain level, the move of the storm's
 * sky and rain to the view on screen, and the repeating cycle of flash, thunderclap and pause.
 * Each scene struct creates the objects, assigns them to the component under test and keeps
 * pointers to them; a test then steps the scene's world and reads the outcome. WeatherScene and
 * StormViewScene have run their first frame once constructed, while StormScene keeps its cycle
 * hidden until Begin(), so that a test can still change the setup.
 */
#include "game/level/GameObjectsContainer.h"
#include "game/level/LevelManger.h"
#include "game/menu/LightningControl.h"
#include "game/menu/StormFollowsView.h"
#include "game/menu/WeatherController.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/RenderSettings.h"
#include "engine/weather/ThunderstormEffect.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace trailbus {
namespace {

constexpr glm::vec4 kSunny{0.6f, 0.7f, 0.8f, 1.0f};
constexpr glm::vec4 kStormy{0.3f, 0.3f, 0.35f, 1.0f};

// The weather's objects as the level scene has them, with the look of the scene.
struct WeatherScene {
    explicit WeatherScene(bool rainLevel) {
        // Starts from default data so that the rain flag is the only thing a test varies. It has
        // to be written before the controller's first frame at the end of this constructor.
        LevelManger::currentLevelData = LevelWiseData{};
        LevelManger::currentLevelData.isRainLevel = rainLevel;
        look = &w.world.CreateObject("Environment").AddComponent<engine::RenderSettings>();
        camera = &w.world.CreateObject("MainCamera").AddComponent<engine::Camera>();
        auto& weather = w.world.CreateObject("weatherCon").AddComponent<WeatherController>();
        weather.mainCamera = camera;
        weather.sunnyAmbientSkyColor = kSunny;
        weather.rainAmbientSkyColor = kStormy;
        weather.Weather_Rain = Object("Weather_Rain");
        weather.ThunderBolts = Object("ThunderBolts");
        weather.CloudySkyDome = Object("CloudySkyDome");
        weather.SkyDomeCam = Object("SkyDomeCam");
        // Sits on the SkyDomeCam object itself, so one check of this camera covers both the object
        // being active and the component being enabled.
        skyCamera = &weather.SkyDomeCam->AddComponent<engine::Camera>();
        weather.ThunderCam = Object("ThunderCam");
        controller = &weather;
        // The controller picks the sunny or the stormy look in this frame, so its fields must all
        // be assigned by now.
        w.Frames(1);
    }
    ~WeatherScene() { LevelManger::currentLevelData = LevelWiseData{}; }

    engine::GameObject* Object(const char* name) { return &w.world.CreateObject(name); }
    // Relies on Find() passing over inactive objects, so a hidden object and a destroyed one both
    // read as not shown.
    bool Shown(const char* name) const { return w.world.Find(name) != nullptr; }

    engine::testing::TestWorld w;
    engine::RenderSettings* look = nullptr;
    engine::Camera* camera = nullptr;
    engine::Camera* skyCamera = nullptr;
    WeatherController* controller = nullptr;
};

TEST(WeatherTest, ASunnyLevelHasNoRainCloudsOrStormCameras) {
    WeatherScene scene(false);
    for (const char* hidden : {"Weather_Rain", "ThunderBolts", "CloudySkyDome", "SkyDomeCam", "ThunderCam"})
        EXPECT_FALSE(scene.Shown(hidden)) << hidden;
    EXPECT_EQ(scene.look->ambientSkyColor, kSunny);
    // WeatherScene never sets a sky colour, so equality with freshly made settings shows that the
    // controller left it alone.
    EXPECT_EQ(scene.look->skyColor, engine::RenderSettings{}.skyColor) << "the scene's own sky";
    EXPECT_EQ(scene.camera->clearFlags, engine::CameraClearFlags::Skybox);
}

TEST(WeatherTest, ARainLevelHasTheStormWithTheSkyCamerasDrawingTheBackground) {
    WeatherScene scene(true);
    for (const char* shown : {"Weather_Rain", "ThunderBolts", "CloudySkyDome", "SkyDomeCam", "ThunderCam"})
        EXPECT_TRUE(scene.Shown(shown)) << shown;
    EXPECT_EQ(scene.look->ambientSkyColor, kStormy);
    EXPECT_EQ(scene.look->skyColor, scene.controller->rainSkyColor) << "other views clear to the overcast";
    EXPECT_EQ(scene.look->horizonColor, scene.controller->rainHorizonColor);
    // Clearing only the depth keeps the picture the sky cameras drew before; clearing to a skybox
    // would cover it.
    EXPECT_EQ(scene.camera->clearFlags, engine::CameraClearFlags::Depth);
    EXPECT_TRUE(scene.skyCamera->IsActiveAndEnabled());
}

// The driving camera carrying the sky camera and the rain, a stage's view beside it, the UI's camera
// over both, and the storm's sky shown or not.
struct StormViewScene {
    explicit StormViewScene(bool storm) {
        mainCamera = &w.world.CreateObject("MainCamera");
        // The driving camera draws every layer except 8, and the sky camera draws only layer 8, so
        // nothing is drawn by both.
        mainCamera->AddComponent<engine::Camera>().cullingMask = ~(1u << 8);
        sky = &w.world.CreateObject("SkyDomeCam", mainCamera);
        sky->AddComponent<engine::Camera>().cullingMask = 1u << 8;
        rain = &w.world.CreateObject("rainParticles", mainCamera);
        stage = &w.world.CreateObject("StageCamera");
        stageCamera = &stage->AddComponent<engine::Camera>();
        // Places the stage's view between the driving camera and the UI camera at depth 1. It
        // stays hidden until a test switches to it.
        stageCamera->depth = 0.5f;
        stage->SetActive(false);
        auto& ui = w.world.CreateObject("UICamera").AddComponent<engine::Camera>();
        // This camera stays active in both tests and is drawn last, yet it shows only layer 5. The
        // storm must not mistake it for the view to follow.
        ui.cullingMask = 1u << 5;
        ui.depth = 1.0f;
        engine::GameObject& dome = w.world.CreateObject("CloudySkyDome");
        // The dome's state is how StormFollowsView tells a storm from a sunny level: with the dome
        // hidden it leaves the cameras as they are.
        dome.SetActive(storm);

        container = &w.world.CreateObject("GameObjectsContainer").AddComponent<GameObjectsContainer>();
        container->SkyDomeCam = sky;
        // Only the container is given the rain; the follower below is handed just the sky camera
        // and the dome.
        container->rainParticles = rain;
        auto& follow = w.world.CreateObject("weatherCon").AddComponent<StormFollowsView>();
        follow.SkyDomeCam = sky;
        follow.CloudySkyDome = dome;
        w.Frames(1);
    }

    engine::testing::TestWorld w;
    engine::GameObject* mainCamera = nullptr;
    engine::GameObject* sky = nullptr;
    engine::GameObject* rain = nullptr;
    engine::GameObject* stage = nullptr;
    engine::Camera* stageCamera = nullptr;
    GameObjectsContainer* container = nullptr;
};

TEST(StormFollowsViewTest, TheStormMovesToTheViewShownInsteadOfTheDrivingCameraAndBack) {
    StormViewScene scene(true);
    // The sky camera and the rain are children of this camera, so hiding it hides them too. They
    // have to change parent to be seen in the stage's view.
    scene.mainCamera->SetActive(false);
    scene.stage->SetActive(true);
    scene.w.Frames(1);
    EXPECT_EQ(scene.sky->parent(), scene.stage);
    EXPECT_EQ(scene.rain->parent(), scene.stage);
    EXPECT_EQ(scene.stageCamera->clearFlags, engine::CameraClearFlags::Depth)
        << "it would paint over the sky";

    // The way back matters as much: left under the stage, the sky and the rain would vanish with
    // it.
    scene.stage->SetActive(false);
    scene.mainCamera->SetActive(true);
    scene.w.Frames(1);
    EXPECT_EQ(scene.sky->parent(), scene.mainCamera);
    EXPECT_EQ(scene.rain->parent(), scene.mainCamera);
}

TEST(StormFollowsViewTest, UnderASunnySkyEveryViewKeepsItsOwnSky) {
    StormViewScene scene(false);
    scene.mainCamera->SetActive(false);
    scene.stage->SetActive(true);
    scene.w.Frames(1);
    EXPECT_EQ(scene.sky->parent(), scene.mainCamera);
    EXPECT_EQ(scene.stageCamera->clearFlags, engine::CameraClearFlags::Skybox);
}

TEST(WeatherTest, DisablingTheRainLeavesTheCloudySkyAndTheLook) {
    WeatherScene scene(true);
    scene.controller->DisableRain();
    for (const char* hidden : {"Weather_Rain", "ThunderBolts", "SkyDomeCam", "ThunderCam"})
        EXPECT_FALSE(scene.Shown(hidden)) << hidden;
    // The overcast sky survives the end of the rain; it takes Toggle_Weather(false) to remove the
    // dome and bring the sunny ambient colour back.
    EXPECT_TRUE(scene.Shown("CloudySkyDome"));
    scene.controller->Toggle_Weather(false);
    EXPECT_FALSE(scene.Shown("CloudySkyDome"));
    EXPECT_EQ(scene.look->ambientSkyColor, kSunny);
}

// The lightning cycle with fixed timing: first flash at 2 s, the clap 1 s after each flash, the
// next flash 3 s after the clap, the flash back to idle 1.5 s after it.
struct StormScene {
    StormScene() {
        storm = &w.world.CreateObject("Lightning").AddComponent<engine::ThunderstormEffect>();
        engine::GameObject& sun = w.world.CreateObject("Sun");
        light = &sun.AddComponent<engine::DirectionalLight>();
        animator = &sun.AddComponent<engine::Animator>();
        source = &w.world.CreateObject("thunderSFX").AddComponent<engine::AudioSource>();

        engine::GameObject& object = w.world.CreateObject("lightningCon");
        // Hidden before the component is added, so the cycle cannot start with unset fields.
        // Begin() shows it once they are filled in.
        object.SetActive(false);
        cycle = &object.AddComponent<LightningControl>();
        cycle->initialThunderDelay = 2.0f;
        // Equal lower and upper limits leave the random pick a single value, which makes every
        // moment of the cycle predictable.
        cycle->ThunderDelay_Lower = cycle->ThunderDelay_Upper = 3.0f;
        cycle->Sound_Delay_Lower = cycle->Sound_Delay_Upper = 1.0f;
        cycle->thunder_Volume_Lower = cycle->thunder_Volume_Upper = 0.7f;
        cycle->DLight = light;
        cycle->DLight_Animator = animator;
        cycle->LightningAnimations = {"Flash"};
        cycle->Thunder_AS = source;
        cycle->Thunder_AClips = {engine::ClipSynth::NoiseBurst("clap", 0.5f)};
    }

    void Begin() {
        // Set to a visible value so that the drop to 0, checked after the first frame, can only
        // come from the cycle starting.
        light->intensity = 1.0f;
        cycle->gameObject().SetActive(true);
        w.Frames(1);
    }

    engine::testing::TestWorld w;
    engine::ThunderstormEffect* storm = nullptr;
    engine::DirectionalLight* light = nullptr;
    engine::Animator* animator = nullptr;
    engine::AudioSource* source = nullptr;
    LightningControl* cycle = nullptr;
};

TEST(LightningTest, FlashesThenClapsThenPausesAndFlashesAgain) {
    StormScene scene;
    scene.Begin();
    EXPECT_EQ(scene.light->intensity, 0.0f);
    scene.w.Seconds(1.9);
    EXPECT_EQ(scene.storm->strikeCount(), 0);
    scene.w.Seconds(0.2);
    EXPECT_EQ(scene.storm->strikeCount(), 1);
    EXPECT_EQ(scene.animator->currentState(), "Flash");
    EXPECT_EQ(scene.source->oneShotCount(), 0);

    scene.w.Seconds(1.0);  // 3.1 s: the clap
    EXPECT_EQ(scene.source->oneShotCount(), 1);
    EXPECT_FLOAT_EQ(scene.source->volume(), 0.7f);
    EXPECT_EQ(scene.animator->currentState(), "Flash");
    scene.w.Seconds(0.5);  // 3.6 s: the flash is over
    EXPECT_EQ(scene.animator->currentState(), "Idle");

    scene.w.Seconds(2.3);  // 5.9 s
    EXPECT_EQ(scene.storm->strikeCount(), 1);
    scene.w.Seconds(0.2);  // 6.1 s: clap at 3 + 3
    EXPECT_EQ(scene.storm->strikeCount(), 2);
    // One round takes 4 s, the 1 s to the clap and the 3 s after it, so flashes fall at 2, 6 and
    // 10 s. This step ends at 10.1 s, just past the third.
    scene.w.Seconds(4.0);
    EXPECT_EQ(scene.storm->strikeCount(), 3);
}

// Slows the game in the frame in which the first flash falls due, before it is handled, as a pause
// pressed in that frame does.
struct SlowDownAtFlash : engine::Component {
    const LightningControl* cycle = nullptr;
    // The huge default keeps the component idle until a test sets the real moment.
    double due = 1e9;  // scaled time; set once the cycle has started
    float scale = 1.0f;
    void Update() override {
        // Acts only while the flash is still pending and the game runs at full speed. Once the
        // storm has ended nothing is pending, so the game is not slowed again when the test
        // restores the speed.
        if (world().time().time() >= due && world().time().timeScale() == 1.0f && scale < 1.0f &&
            cycle->IsInvoking("TriggerLightning"))
            world().time().SetTimeScale(scale);
    }
};

TEST(LightningTest, AFlashDueWhileTheGameRunsSlowEndsTheStormForGood) {
    // A near stop, a slow crawl and a speed just under normal show that any scale below 1 ends the
    // storm, not only a pause.
    for (const float slow : {engine::Time::kPausedTimeScale, 0.15f, 0.99f}) {
        SCOPED_TRACE(slow);
        StormScene scene;
        auto& pause = scene.w.world.CreateObject("Pause").AddComponent<SlowDownAtFlash>();
        pause.cycle = scene.cycle;
        pause.scale = slow;
        scene.Begin();
        // Taken after Begin(), since the delay of 2 s to the first flash counts from the start of
        // the cycle.
        pause.due = scene.w.world.time().time() + 2.0;
        scene.w.Seconds(2.5);
        // Makes sure that the slowdown took place before the missing flash is put down to it.
        ASSERT_LT(scene.w.world.time().timeScale(), 1.0f) << "slowed at the flash";
        EXPECT_EQ(scene.storm->strikeCount(), 0);
        EXPECT_FALSE(scene.cycle->IsInvoking("TriggerLightning"));

        scene.w.world.time().SetTimeScale(1.0f);
        // Long enough for several rounds of 4 s, so a storm that had merely been held up would
        // show itself.
        scene.w.Seconds(30.0);
        EXPECT_EQ(scene.storm->strikeCount(), 0);
        EXPECT_FALSE(scene.cycle->IsInvoking("TriggerLightning"));
    }
}

TEST(LightningTest, WithoutTheThunderstormEffectTheCycleEnds) {
    StormScene scene;
    // Destroyed before the cycle begins, so the first flash finds no effect to strike with. Then
    // neither the clap nor another flash may be scheduled.
    scene.w.world.Destroy(scene.storm->gameObject());
    scene.Begin();
    scene.w.Seconds(2.2);
    EXPECT_FALSE(scene.cycle->IsInvoking("TriggerLightning"));
    EXPECT_FALSE(scene.cycle->IsInvoking("PlayThunderSound"));
}

TEST(LightningTest, ADisabledThunderSourceLeavesTheFlashesOnScheduleInSilence) {
    StormScene scene;
    scene.source->SetEnabled(false);
    scene.Begin();
    // Just past the second flash at 6 s. That flash is timed from the clap at 3 s, so the silent
    // clap must still schedule it or the cycle would stop after one strike.
    scene.w.Seconds(6.1);
    EXPECT_EQ(scene.storm->strikeCount(), 2);
    EXPECT_EQ(scene.source->oneShotCount(), 0);
}

TEST(LightningTest, HidingTheCycleCancelsWhatIsPending) {
    StormScene scene;
    scene.Begin();
    // Between the flash at 2 s and the clap at 3 s, when the clap and the return to idle are both
    // still to come.
    scene.w.Seconds(2.2);
    ASSERT_TRUE(scene.cycle->IsInvoking("PlayThunderSound"));
    scene.cycle->gameObject().SetActive(false);
    for (const char* step : {"TriggerLightning", "PlayThunderSound", "ResetAnimator"})
        EXPECT_FALSE(scene.cycle->IsInvoking(step)) << step;
    // Uncancelled, the cycle would have struck again at 6 s and at 10 s in this time.
    scene.w.Seconds(10.0);
    EXPECT_EQ(scene.storm->strikeCount(), 1);
}

TEST(LightningTest, EveryPatternOfTheListIsPicked) {
    StormScene scene;
    scene.cycle->LightningAnimations = {"A", "B", "C"};
    scene.Begin();
    std::vector<std::string> seen;
    // With three equally likely patterns, the chance that 30 picks miss one of them is about 3 *
    // (2/3)^30, less than 1 in 60,000.
    while (scene.storm->strikeCount() < 30) {
        const int strikes = scene.storm->strikeCount();
        while (scene.storm->strikeCount() == strikes) scene.w.Frames(1);
        // Read in the frame of the strike, well before the animator falls back to idle 1.5 s
        // later.
        const std::string& state = scene.animator->currentState();
        if (std::find(seen.begin(), seen.end(), state) == seen.end()) seen.push_back(state);
    }
    // The patterns come up in random order, so the list is sorted before it is compared.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C"}));
}

}  // namespace
}  // namespace trailbus
