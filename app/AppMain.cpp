/*
 * Turns the command line into one run of the game. Arguments, script, data folder, output paths
 * and content are checked in that order, and each failure prints to `err` and returns status 2
 * before a GameApp exists. After that the run takes one of three ways: the window, a fixed number
 * of headless frames, or a scenario script played by ScenarioRunner, whose outcome gives the exit
 * status.
 */
#include "app/AppMain.h"

#include "app/CommandLine.h"
#include "app/GameScenes.h"
#include "app/LogFile.h"
#include "app/ScenarioFile.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "app/StartupContent.h"
#include "app/TemporaryFolder.h"
#include "engine/core/EscapedText.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/prefs/PrefsStore.h"

#include <memory>
#include <optional>

namespace app {
namespace {

constexpr int kBadUsage = 2;
constexpr int kHeadlessFrames = 600;

// An unreadable file and a script with errors both come back as nothing, with the reason already
// printed, so the caller only has to return a status.
std::optional<ScenarioScript> ReadScript(const std::filesystem::path& file, std::ostream& err) {
    std::string error;
    std::optional<std::string> text = ReadScenarioFile(file, error);
    if (!text) {
        err << "trailbus: cannot read the script " << engine::EscapeUnprintable(file.string()) << ": "
            << error << '\n';
        return std::nullopt;
    }
    ScenarioScript script = ScenarioScript::Parse(*text);
    // Every error the parser collected is printed, so a writer can mend several lines after one
    // attempt.
    for (const std::string& line : script.errors)
        err << engine::EscapeUnprintable(file.string()) << ": " << engine::EscapeUnprintable(line) << '\n';
    if (!script.ok()) return std::nullopt;
    return script;
}

}  // namespace

int RunTrailbus(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                const SceneRegistration& registerScenes) {
    std::string error;
    std::optional<CommandLine> options = CommandLine::Parse(args, error);
    if (!options) {
        err << "trailbus: " << error << "\n" << CommandLine::Usage();
        return kBadUsage;
    }
    if (options->help) {
        out << CommandLine::Usage();
        return 0;
    }
    // The script is read and checked whole before anything starts, so a typo costs no run.
    std::optional<ScenarioScript> script;
    if (options->script) {
        script = ReadScript(*options->script, err);
        if (!script) return kBadUsage;
    }

    // Declared ahead of the game so that it is destroyed after it: the folder object outlives the
    // progress store opened inside the folder.
    std::unique_ptr<TemporaryFolder> temporary;
    std::filesystem::path dataFolder;
    // A run without a script uses the resolved data folder even when none was named; only a script
    // without --data-dir gets a temporary one.
    if (options->dataDir || !script) {
        dataFolder = engine::ResolveDataFolder(options->dataDir);
    } else {
        temporary = TemporaryFolder::Create(error);
        if (!temporary) {
            err << "trailbus: " << error << "; pass --data-dir\n";
            return kBadUsage;
        }
        dataFolder = temporary->path();
    }

    // Opening either over the progress store would truncate or write into it.
    const std::filesystem::path prefsFile = GameApp::PrefsFileIn(dataFolder);
    for (const auto& [option, path] :
         {std::pair{"--log", options->logPath}, std::pair{"--events", options->eventsPath}}) {
        if (path && engine::PrefsStore::IsStoreFile(prefsFile, *path)) {
            err << "trailbus: " << option << " " << engine::EscapeUnprintable(path->string())
                << " would write over the progress store " << engine::EscapeUnprintable(prefsFile.string())
                << "; choose another file\n";
            return kBadUsage;
        }
    }

    // The log file and the game both keep using this log, so it is declared before them and
    // destroyed last.
    engine::Log log;
    log.AddSink(engine::Log::StderrSink());
    std::unique_ptr<LogFile> logFile;
    if (options->logPath) {
        logFile = LogFile::Open(log, *options->logPath, error);
        if (!logFile) {
            err << "trailbus: " << error << '\n';
            return kBadUsage;
        }
    }

    std::shared_ptr<const trailbus::GameContent> content = StartupContent::Load(*options, log, err);
    if (!content) return kBadUsage;
    SceneRegistration scenes = registerScenes;
    // The lambda holds its own share of the content, so the scene builders can be made from it
    // whenever the registration is called.
    if (!scenes) scenes = [content](engine::SceneManager& manager) { RegisterScenes(manager, content); };

    GameApp game(log, *options, dataFolder, scenes, content->ads);
    if (!script) {
        if (!options->headless) return game.RunInWindow(*options);
        game.RunHeadless(options->frames.value_or(kHeadlessFrames));
        return 0;
    }
    // A script that loads no scene of its own plays the game from its start, as a player would.
    const bool loadsAScene =
        std::any_of(script->commands.begin(), script->commands.end(), [](const ScenarioCommand& c) {
            return c.kind == ScenarioCommandKind::SceneByIndex || c.kind == ScenarioCommandKind::SceneByName;
        });
    if (!loadsAScene) game.StartFirstScene();
    // Made absolute first because the parent of a bare name such as "run.txt" is empty; this way
    // it becomes the current folder.
    ScenarioRunner runner(game.world(), out, std::filesystem::absolute(*options->script).parent_path());
    ScenarioOutcome outcome = runner.Run(*script);
    std::string scriptName = engine::EscapeUnprintable(options->script->string());
    if (outcome.status == ScenarioOutcome::Status::Passed) {
        out << scriptName << ": passed\n";
    } else {
        err << scriptName << ": " << outcome.message << '\n';
    }
    return outcome.ExitCode();
}

}  // namespace app
