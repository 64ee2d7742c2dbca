#pragma once

#include "app/ScenarioOutcome.h"
#include "app/ScenarioScript.h"
#include "engine/backends/headless/HeadlessLoop.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>

namespace engine {
class World;
}

namespace app {

class Autopilot;

// Plays a parsed scenario against a running game the way a player would: frame by frame, with
// clicks, held driving inputs and moves between frames, checking each `expect` as it comes.
class ScenarioRunner {
public:
    // `out` receives the dumps; relative file names of `web serve` are read from `baseFolder`.
    // The world must outlive the runner.
    ScenarioRunner(engine::World& world, std::ostream& out, std::filesystem::path baseFolder);
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    // Runs a script that parsed without errors; stops at the first failed expect or the first line
    // that cannot be carried out. A run that reached the end without checking a single expect has
    // not passed: it says it checked nothing.
    ScenarioOutcome Run(const ScenarioScript& script);

private:
    static constexpr int kSceneLoadFrameLimit = 60;
    static constexpr double kDriveToSeconds = 20.0 * 60.0;  // longer than any level's countdown

    std::optional<ScenarioOutcome> Execute(const ScenarioCommand& command);
    std::optional<std::string> LoadScene(int buildIndex);
    std::optional<std::string> Click(const std::string& name);
    // Sets the slider as a drag to `value` would: its change listeners run.
    std::optional<std::string> MoveSlider(const std::string& name, float value);
    std::optional<std::string> Place(const ScenarioCommand& command);
    std::optional<std::string> ServeFile(const std::string& url, const std::string& file);
    // Lets the autopilot play the level until it has done the goal `name` (none: until the level is
    // won), for at most `seconds`.
    std::optional<std::string> DriveTo(const std::optional<std::string>& name, double seconds);
    Autopilot& TheAutopilot();
    // Frames of the loop's length, with the held driving inputs applied before each.
    void RunFrames(int count);

    engine::World& world_;
    engine::HeadlessLoop loop_;
    std::ostream& out_;
    std::filesystem::path baseFolder_;
    std::map<std::string, float> heldAxes_;
    engine::SceneEvent<const std::string&>::ListenerId sceneLoadedListener_ = 0;
    int scenesLoaded_ = 0;
    int expectsChecked_ = 0;
    engine::Ref<Autopilot> autopilot_;
};

}  // namespace app
