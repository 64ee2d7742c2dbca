/*
 * Assembles the game and runs it in one of two loops. The constructor opens the progress store,
 * builds the world on it, makes that world the current game context, registers the scenes and
 * creates the services. RunHeadless and RunInWindow then set up the device, ask for the first
 * scene and hand the world to their loop; a scenario run drives the world from outside instead.
 * The members depend on one another, so the order of building and teardown matters.
 */
#include "app/GameApp.h"

#include "app/AdvertCloser.h"
#include "app/ServiceStartup.h"
#include "app/StartupContent.h"
#include "app/autopilot/Autopilot.h"
#include "engine/backends/desktop/DesktopLoop.h"
#include "engine/backends/headless/HeadlessLoop.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/platform/SystemMemory.h"
#include "engine/platform/WebRequests.h"
#include "engine/prefs/PrefsStore.h"

#include <chrono>

namespace app {
namespace {

uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

// Members are initialised in the order the class declares them, and each needs the earlier ones:
// the world takes the store and the seed, and the context takes the world.
GameApp::GameApp(engine::Log& log, const CommandLine& options, const std::filesystem::path& dataFolder,
                 const SceneRegistration& registerScenes, const trailbus::AdSettings& adSettings)
    : seed_(options.SeedOr(ClockSeed())),
      prefs_(engine::PrefsStore::Open(PrefsFileIn(dataFolder), log)),
      world_(std::make_unique<engine::World>(log, *prefs_, seed_)),
      context_(std::make_unique<trailbus::GameContext::Scope>(*world_)) {
    world_->device().persistentDataPath = dataFolder;
    // Headless runs (CI, scenario scripts) must not depend on this machine's connection.
    if (options.headless) world_->web().StayOffline();
    registerScenes(world_->scenes());
    ServiceStartup::Create(*world_, options, dataFolder, adSettings, StartupContent::FolderOf(options));
}

GameApp::~GameApp() {
    // The world's teardown still runs game code that reads the store through the context.
    world_.reset();
    // The store is still open at this point; as a member it is destroyed after this body, when
    // nothing here uses it any more.
    context_.reset();
}

void GameApp::StartFirstScene() {
    engine::SceneManager& scenes = world_->scenes();
    int first = 0;
    while (first < scenes.sceneCountInBuildSettings() && !scenes.IsBuilt(first)) ++first;
    // Also true when no scene is registered at all, since both sides are then 0.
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
    // 0 stands for no limit, so "--frames 0" reaches the window loop just as if the option had
    // been left out.
    window.frames = options.frames.value_or(0);
    window.screenshot = options.screenshot;
    // A screenshot run is automation: fixed frames, so the same run gives the same picture.
    if (options.screenshot) window.fixedFrameSeconds = engine::HeadlessLoop::kDefaultFrameSeconds;
    world_->device().opensUrls = true;  // the menu's links open in the player's browser
    // The menu picks the graphics level from it.
    world_->device().systemMemorySize = engine::SystemMemoryMegabytes(world_->device().systemMemorySize);
    if (!options.seed)
        world_->log().Infof("Random seed {} (--seed {} plays the same choices again)", seed_, seed_);
    engine::DesktopLoop loop(*world_, window);
    // Nothing has been loaded yet, so a window that fails to open ends the run before any game
    // scene is asked for.
    if (!loop.Open()) return 1;
    if (options.autoplay) {
        engine::GameObject& seat = world_->CreateObject("Autopilot");
        // One autopilot serves the whole session, so its object has to survive scene loads.
        world_->DontDestroyOnLoad(seat);
        seat.AddComponent<Autopilot>();
        seat.AddComponent<AdvertCloser>();
    }
    StartFirstScene();
    return loop.Run();
}

}  // namespace app
