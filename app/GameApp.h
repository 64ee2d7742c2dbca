#pragma once

#include "app/CommandLine.h"
#include "definitions/AdSettings.h"
#include "game/state/GameContext.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

namespace engine {
class Log;
class PrefsStore;
class SceneManager;
class World;
}  // namespace engine

namespace app {

using SceneRegistration = std::function<void(engine::SceneManager&)>;

// The game as it starts, in the window and in the scenario runner alike: the progress store in the
// data folder, the world, the scenes of the build, and the services that survive every scene,
// created before the first scene loads. Nothing runs until the first frame.
class GameApp {
public:
    // `log` must outlive the app; `registerScenes` registers the scenes of the build, in order;
    // `adSettings` are the build's advert settings from the content.
    GameApp(engine::Log& log, const CommandLine& options, const std::filesystem::path& dataFolder,
            const SceneRegistration& registerScenes, const trailbus::AdSettings& adSettings);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    engine::World& world() { return *world_; }

    // Where the progress store lives in a data folder.
    static std::filesystem::path PrefsFileIn(const std::filesystem::path& dataFolder) {
        return dataFolder / "prefs.sqlite3";
    }

    // Asks for scene 0 (or the first built scene while the earlier ones are not built yet), loaded
    // at the end of the first frame.
    void StartFirstScene();

    // Starts the first scene and plays `frames` headless frames.
    void RunHeadless(int frames);
    // The same start in the window, played until it is closed or `options.frames` have run. Exit
    // status 0, or 1 when the window could not open or the screenshot could not be written.
    int RunInWindow(const CommandLine& options);

private:
    uint64_t seed_;  // of the world's random numbers
    std::unique_ptr<engine::PrefsStore> prefs_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<trailbus::GameContext::Scope> context_;  // the game's statics reach this world
};

}  // namespace app
