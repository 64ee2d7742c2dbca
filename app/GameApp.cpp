#include "app/GameApp.h"

#include "engine/backends/desktop/DesktopLoop.h"
#include "engine/backends/headless/HeadlessLoop.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/platform/SystemMemory.h"
#include "engine/platform/WebRequests.h"
#include "engine/prefs/PrefsStore.h"
#include "game/state/Data_Brix.h"
#include "services/ads/AdsManager.h"
#include "services/telemetry/AdjustCustomEvent.h"
#include "services/telemetry/AnalyticsServices.h"
#include "services/telemetry/ByteBrewCustom.h"
#include "services/telemetry/firebasecall.h"

namespace app {

GameApp::GameApp(engine::Log& log, const CommandLine& options, const std::filesystem::path& dataFolder,
                 const SceneRegistration& registerScenes)
    : prefs_(engine::PrefsStore::Open(PrefsFileIn(dataFolder), log)),
      world_(std::make_unique<engine::World>(log, *prefs_, options.seed)),
      context_(std::make_unique<trailbus::GameContext::Scope>(*world_)) {
    world_->device().persistentDataPath = dataFolder;
    // Headless runs (CI, scenario scripts) must not depend on this machine's connection.
    if (options.headless) world_->web().StayOffline();
    registerScenes(world_->scenes());
    CreateSurvivingServices(options, dataFolder);
}

GameApp::~GameApp() {
    // The world's teardown still runs game code that reads the store through the context.
    world_.reset();
    context_.reset();
}

void GameApp::CreateSurvivingServices(const CommandLine& options, const std::filesystem::path& dataFolder) {
    // The analytics services come first: the hub's dependency check reports through them.
    engine::GameObject& analytics = world_->CreateObject("AnalyticsServices");
    world_->DontDestroyOnLoad(analytics);
    trailbus::AnalyticsServices& services = analytics.AddComponent<trailbus::AnalyticsServices>();
    services.config.eventsFile = options.eventsPath.value_or(dataFolder / "events.jsonl");
    services.config.firebaseDependency = options.firebaseDependency;

    SurvivingService<trailbus::firebasecall>("firebasecall");
    SurvivingService<trailbus::AdjustCustomEvent>("AdjustCustomEvent");
    SurvivingService<trailbus::ByteBrewCustom>("ByteBrewCustom");
    SurvivingService<trailbus::AdsManager>("AdsManager");
    SurvivingService<trailbus::Data_Brix>("Data_Brix");
}

template <class T>
T& GameApp::SurvivingService(const char* name) {
    engine::GameObject& object = world_->CreateObject(name);
    world_->DontDestroyOnLoad(object);
    return object.AddComponent<T>();
}

void GameApp::StartFirstScene() {
    engine::SceneManager& scenes = world_->scenes();
    int first = 0;
    while (first < scenes.sceneCountInBuildSettings() && !scenes.IsBuilt(first)) ++first;
    if (first == scenes.sceneCountInBuildSettings()) {
        world_->log().Info("No scene is built yet; running the start-up services only.");
        return;
    }
    if (first > 0)
        world_->log().Infof("Starting at '{}': the scenes before it are not built yet.",
                            scenes.NameOf(first));
    scenes.LoadScene(first);
}

void GameApp::RunHeadless(int frames) {
    world_->device().systemMemorySize = engine::SystemMemoryMegabytes(world_->device().systemMemorySize);
    StartFirstScene();
    engine::HeadlessLoop(*world_).RunFrames(frames);
}

int GameApp::RunInWindow(const CommandLine& options) {
    engine::DesktopOptions window;
    window.fullscreen = options.fullscreen;
    window.frames = options.frames.value_or(0);
    window.screenshot = options.screenshot;
    // A screenshot run is automation: fixed frames, so the same run gives the same picture.
    if (options.screenshot) window.fixedFrameSeconds = engine::HeadlessLoop::kDefaultFrameSeconds;
    world_->device().opensUrls = true;  // the menu's links open in the player's browser
    // The menu picks the graphics level from it.
    world_->device().systemMemorySize = engine::SystemMemoryMegabytes(world_->device().systemMemorySize);
    engine::DesktopLoop loop(*world_, window);
    if (!loop.Open()) return 1;
    StartFirstScene();
    return loop.Run();
}

}  // namespace app
