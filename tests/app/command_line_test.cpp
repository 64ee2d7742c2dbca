/*
 * Tests the program from its argument parser up to complete runs. The first tests call
 * CommandLine, LogFile and TemporaryFolder directly; the TrailbusRun tests pass arguments to
 * RunTrailbus, capture both output streams and compare the exit status, the messages and the files
 * left behind. Across those runs, 0 means success, 1 a failed expectation, 2 bad options or a
 * script error, and 3 a script that checked nothing. Tests about stored progress open the same
 * preferences database before or after the run, so what they check is what reached the disk.
 */
#include "app/AppMain.h"
#include "app/CommandLine.h"
#include "app/LogFile.h"
#include "app/ScenarioFile.h"
#include "app/TemporaryFolder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PrefsStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace app {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string. A test that looks for the absence of some
// text therefore has to check separately that the file exists.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CommandLine, ReadsEveryOptionInBothSpellings) {
    std::string error;
    // Values come both as the next argument and after an equals sign, mixed in one call, so
    // neither form may disturb the reading of the option after it.
    std::optional<CommandLine> options = CommandLine::Parse(
        {"--headless", "--script", "a.tbs", "--data-dir=/d", "--events", "/e.jsonl", "--log=/l.txt", "--seed",
         "42", "--frames=7", "--firebase-dependency", "unavailable"},
        error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_FALSE(options->help);
    EXPECT_EQ(options->script, fs::path("a.tbs"));
    EXPECT_EQ(options->dataDir, fs::path("/d"));
    EXPECT_EQ(options->eventsPath, fs::path("/e.jsonl"));
    EXPECT_EQ(options->logPath, fs::path("/l.txt"));
    EXPECT_EQ(options->seed, 42u);
    EXPECT_EQ(options->frames, 7);
    // The word "unavailable" stands for one particular status, UnavailableOther, out of the
    // DependencyStatus values.
    EXPECT_EQ(options->firebaseDependency, trailbus::DependencyStatus::UnavailableOther);

    // With no arguments, seed and frames stay unset rather than zero, so later code can tell "not
    // given" from a real 0. Firebase counts as available unless told otherwise.
    options = CommandLine::Parse({}, error);
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->headless);
    EXPECT_FALSE(options->seed.has_value());
    EXPECT_FALSE(options->frames.has_value());
    EXPECT_EQ(options->firebaseDependency, trailbus::DependencyStatus::Available);

    // Parsed without --headless, because a screenshot needs the window and the two together are
    // refused.
    options = CommandLine::Parse({"--frames", "3", "--screenshot", "shot.png", "--fullscreen", "--autoplay"},
                                 error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->screenshot, fs::path("shot.png"));
    EXPECT_TRUE(options->fullscreen);
    EXPECT_TRUE(options->autoplay);
}

// SeedOr receives the clock's seed, here 777, and returns it just for plain window runs. An
// explicit --seed wins everywhere; headless, scripted and fixed-length screenshot runs fall back
// to 1, so that repeating them gives the same random sequence.
TEST(CommandLine, TheWindowSeedsFromTheClockAndEveryRunThatMustRepeatItselfFromOne) {
    const struct {
        std::vector<std::string> args;
        uint64_t seed;
    } cases[] = {
        {{}, 777},
        {{"--fullscreen"}, 777},
        {{"--seed", "5"}, 5},
        {{"--headless"}, 1},
        {{"--headless", "--seed", "5"}, 5},
        {{"--script", "a.tbs"}, 1},
        {{"--frames", "3", "--screenshot", "shot.png"}, 1},
    };
    for (const auto& c : cases) {
        std::string error;
        std::optional<CommandLine> options = CommandLine::Parse(c.args, error);
        ASSERT_TRUE(options) << error;
        // The arguments are printed on failure, since the loop would otherwise not show which case
        // broke.
        EXPECT_EQ(options->SeedOr(777), c.seed) << ::testing::PrintToString(c.args);
    }
}

TEST(CommandLine, BadOptionsSayWhatIsWrong) {
    // "--script" with nothing after it and "--script=" with an empty value are different mistakes
    // with different messages. Negative numbers must be refused rather than wrapped, which matters
    // for the seed because it is unsigned.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--fast"}, "unknown option --fast"},
        {{"level3"}, "unexpected argument 'level3'"},
        {{"--script"}, "--script needs a value"},
        {{"--script="}, "--script needs a path"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--seed", "-1"}, "--seed takes a whole number"},
        {{"--frames", "ten"}, "--frames takes a whole number"},
        {{"--frames", "-5"}, "--frames takes a whole number"},
        {{"--firebase-dependency", "maybe"}, "available or unavailable, not 'maybe'"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs the window"},
        {{"--script", "a.tbs", "--autoplay"}, "--autoplay plays in the window"},
    };
    for (const auto& [args, message] : cases) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(args, error)) << args[0];
        // The message is matched as a part of the error, so text around it may change without
        // breaking the test.
        EXPECT_NE(error.find(message), std::string::npos) << args[0] << " -> " << error;
    }
}

TEST(LogFile, HearsEveryLineAlsoWhileTheLogIsSwitchedOff) {
    std::string error;
    std::unique_ptr<TemporaryFolder> folder = TemporaryFolder::Create(error);
    ASSERT_TRUE(folder) << error;
    engine::Log log;
    {
        // The file lives in this inner scope, so it is closed and flushed before its content is
        // read below.
        std::unique_ptr<LogFile> file = LogFile::Open(log, folder->path() / "run.log", error);
        ASSERT_TRUE(file) << error;
        log.Info("first");
        // Switching the log off must not silence the file: the warning after this line is still
        // expected in it.
        log.SetEnabled(false);
        log.Warning("while off");
    }
    // The log outlives the file, so closing the file has to detach it; this line must neither
    // crash nor appear in run.log.
    log.Info("after the file closed");
    EXPECT_EQ(ReadFile(folder->path() / "run.log"), "first\n[warning] while off\n");
    // Open does not create missing parent folders. It returns null and names the path in the
    // error.
    EXPECT_FALSE(LogFile::Open(log, folder->path() / "missing" / "run.log", error));
    EXPECT_NE(error.find("missing"), std::string::npos);
}

TEST(TemporaryFolder, IsRemovedWithItsContents) {
    std::string error;
    fs::path path;
    {
        std::unique_ptr<TemporaryFolder> folder = TemporaryFolder::Create(error);
        ASSERT_TRUE(folder) << error;
        // Copied out because the folder object is gone when the path is checked at the end.
        path = folder->path();
        std::ofstream(path / "file") << "x";
        EXPECT_TRUE(fs::is_directory(path));
    }
    EXPECT_FALSE(fs::exists(path));
}

// Runs the program with its output captured.
class TrailbusRun : public ::testing::Test {
protected:
    // Done in SetUp and not in a constructor, because a fatal GoogleTest assertion has to return
    // from a void function.
    void SetUp() override {
        std::string error;
        folder = TemporaryFolder::Create(error);
        ASSERT_TRUE(folder) << error;
    }

    // Clears both streams first, so the checks after a call see that run's output alone. With no
    // scenes passed, the program uses its own, which is how a script here can load GamePlay.
    int Run(std::vector<std::string> args, const SceneRegistration& scenes = {}) {
        out.str("");
        err.str("");
        return RunTrailbus(args, out, err, scenes);
    }

    fs::path WriteScript(const std::string& text) {
        fs::path path = folder->path() / "test.tbs";
        // The temporary stream closes at the end of the statement, so the whole text is on disk
        // before the program opens it. A second call overwrites the same file.
        std::ofstream(path) << text;
        return path;
    }

    std::unique_ptr<TemporaryFolder> folder;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(TrailbusRun, HelpAndBadOptions) {
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out.str().find("usage: trailbus"), std::string::npos);

    // A bad option prints the reason and the usage text to the error stream, whereas --help prints
    // the usage to standard output and exits with 0.
    EXPECT_EQ(Run({"--headless", "--seed", "x"}), 2);
    EXPECT_NE(err.str().find("--seed takes a whole number"), std::string::npos);
    EXPECT_NE(err.str().find("usage: trailbus"), std::string::npos);

    EXPECT_EQ(Run({"--headless", "--script", (folder->path() / "none.tbs").string()}), 2);
    EXPECT_NE(err.str().find("cannot read the script"), std::string::npos);
    // The operating system's own reason has to be passed on, not just the fact that reading
    // failed.
    EXPECT_NE(err.str().find("No such file or directory"), std::string::npos) << err.str();

    EXPECT_EQ(Run({"--headless", "--log", (folder->path() / "no" / "log.txt").string(), "--frames", "0",
                   "--data-dir", folder->path().string()}),
              2);
    EXPECT_NE(err.str().find("cannot write the log file"), std::string::npos);
}

TEST_F(TrailbusRun, OnlyAReadableRegularFileOfModestSizeIsReadAsAScript) {
    // Opening a FIFO for reading normally waits for a writer, and this one has none, while
    // /dev/zero never ends. The program has to refuse both by file type, or the test would hang.
    fs::path fifo = folder->path() / "pipe.tbs";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    // A comment line, then a check: exactly the limit, and one byte more.
    const std::string kCheck = "\nexpect no-pref A\n";
    fs::path largest = folder->path() / "largest.tbs";
    std::ofstream(largest) << std::string(kScenarioFileLimit - kCheck.size(), '#') << kCheck;
    fs::path large = folder->path() / "large.tbs";
    std::ofstream(large) << std::string(kScenarioFileLimit - kCheck.size() + 1, '#') << kCheck;
    const std::vector<std::pair<fs::path, std::string>> cases = {
        {folder->path(), "it is a folder, not a script file"},
        {"/dev/zero", "it is a device, not a script file"},
        {fifo, "it is a FIFO, not a script file"},
        {large, "it is larger than the 1024 KiB a script may be"},
    };
    for (const auto& [path, message] : cases) {
        EXPECT_EQ(Run({"--headless", "--script", path.string()}), 2) << path;
        // The whole error text is compared, so no second message may follow the first one.
        EXPECT_EQ(err.str(), "trailbus: cannot read the script " + path.string() + ": " + message + "\n");
        EXPECT_EQ(out.str(), "");
    }
    EXPECT_EQ(Run({"--headless", "--script", largest.string()}), 0) << err.str();
}

TEST_F(TrailbusRun, AScriptWithoutAnExpectRunsButDoesNotPass) {
    fs::path script = WriteScript("prefs set A 1\nframes 1\n");
    EXPECT_EQ(Run({"--headless", "--script", script.string()}), 3);
    EXPECT_EQ(out.str().find("passed"), std::string::npos) << out.str();
    EXPECT_EQ(err.str(),
              script.string() + ": ran to the end but checked nothing: the script has no expect line\n");
}

TEST_F(TrailbusRun, ABadScriptRunsNothingAndNamesEveryBadLine) {
    fs::path data = folder->path() / "data";
    fs::path script = WriteScript("prefs set Ran 1\nfly away\nframes\n");
    EXPECT_EQ(Run({"--headless", "--script", script.string(), "--data-dir", data.string()}), 2);
    EXPECT_NE(err.str().find("line 2: unknown command 'fly'"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("line 3: missing N"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(data / "prefs.sqlite3"));
}

TEST_F(TrailbusRun, ExitStatusTellsPassedFailedAndScriptError) {
    fs::path script = WriteScript("prefs set A 1\nexpect pref A 1\n");
    EXPECT_EQ(Run({"--headless", "--script", script.string()}), 0) << err.str();
    EXPECT_NE(out.str().find("passed"), std::string::npos);

    script = WriteScript("prefs set A 1\nexpect pref A 2\nexpect pref A 1\n");
    EXPECT_EQ(Run({"--headless", "--script", script.string()}), 1);
    EXPECT_NE(err.str().find("line 2: expect pref A 2\n  expected: 2\n  found:    1"), std::string::npos)
        << err.str();

    // The script parses, since the command is known; the unknown scene is found when the line
    // runs, and that still counts as a script error and not as a failed check.
    script = WriteScript("scene Nowhere\n");
    EXPECT_EQ(Run({"--headless", "--script", script.string()}), 2);
    EXPECT_NE(err.str().find("line 1: scene Nowhere\n  error: no scene named 'Nowhere'"), std::string::npos)
        << err.str();
}

TEST_F(TrailbusRun, AScriptWithoutDataDirPlaysInAFreshFolderRemovedAtExit) {
    fs::path seen;
    // The scene builder runs inside the program, so it can report the data path the run was given.
    // The reference to seen stays valid because Run returns before the test ends.
    auto scenes = [&seen](engine::SceneManager& manager) {
        manager.Register("Splash", [&seen](engine::World& world) {
            seen = world.device().persistentDataPath;
            world.prefs().SetInt("SplashBuilt", 1);
        });
    };
    // The first check shows that the folder starts empty, the last that the scene wrote to it.
    // Scene 0 is the first one registered.
    fs::path script = WriteScript("expect no-pref SplashBuilt\nscene 0\nexpect pref SplashBuilt 1\n");
    EXPECT_EQ(Run({"--headless", "--script", script.string()}, scenes), 0) << err.str();
    // Without this, a builder that never ran would leave the path empty, and the check that the
    // folder is gone would pass for nothing.
    ASSERT_FALSE(seen.empty());
    EXPECT_NE(seen, folder->path());
    EXPECT_FALSE(fs::exists(seen));
}

TEST_F(TrailbusRun, HeadlessWithoutScriptLoadsSceneZeroAndKeepsProgressInTheDataFolder) {
    int built = 0;
    auto scenes = [&built](engine::SceneManager& manager) {
        manager.Register("Splash", [&built](engine::World& world) {
            ++built;
            world.prefs().SetInt("SplashBuilt", 1);
        });
    };
    fs::path data = folder->path() / "data";
    fs::create_directories(data);
    // Thirty frames leave time for the Firebase check, which answers on a later frame, to write
    // its event.
    EXPECT_EQ(Run({"--headless", "--data-dir", data.string(), "--frames", "30"}, scenes), 0) << err.str();
    EXPECT_EQ(built, 1);

    engine::Log log;
    // Opens the store after the run has ended, so the value is read back from disk and not from
    // the program's memory.
    std::unique_ptr<engine::PrefsStore> prefs = engine::PrefsStore::Open(data / "prefs.sqlite3", log);
    EXPECT_EQ(prefs->GetInt("SplashBuilt"), 1);
    EXPECT_NE(ReadFile(data / "events.jsonl").find("\"event\": \"set_analytics_collection\""),
              std::string::npos);
}

// Covers the database, the -wal and -shm files SQLite keeps beside it, and other names for the
// same files. All seven paths are tried with both options, and each of the fourteen runs must stop
// with 2 before it writes anything.
TEST_F(TrailbusRun, TheLogAndTheEventsAreNeverWrittenOverTheProgressStore) {
    const fs::path data = folder->path() / "data";
    fs::create_directories(data);
    const fs::path store = data / "prefs.sqlite3";
    {
        engine::Log log;
        engine::PrefsStore::Open(store, log)->SetInt("COINSEARNED", 1200);
    }
    fs::create_symlink(store, folder->path() / "link-to-store");
    // The target does not exist yet, so comparing existing files cannot catch this link; the
    // program has to follow it to the name it would create.
    fs::create_symlink(data / "prefs.sqlite3-wal", folder->path() / "link-to-wal-not-there-yet");
    // A hard link has a path of its own with nothing to follow, so only the identity of the file
    // shows that it is the store.
    fs::create_hard_link(store, folder->path() / "hard-link-to-store");
    const std::vector<fs::path> paths = {
        store,
        data / "prefs.sqlite3-wal",
        data / "prefs.sqlite3-shm",
        data / ".." / "data" / "." / "prefs.sqlite3",
        folder->path() / "link-to-store",
        folder->path() / "link-to-wal-not-there-yet",
        folder->path() / "hard-link-to-store",
    };
    for (const fs::path& path : paths) {
        for (const char* option : {"--log", "--events"}) {
            EXPECT_EQ(
                Run({"--headless", "--frames", "1", "--data-dir", data.string(), option, path.string()}), 2)
                << option << " " << path;
            EXPECT_EQ(err.str(), fmt::format("trailbus: {} {} would write over the progress store {}; choose "
                                             "another file\n",
                                             option, path.string(), store.string()));
        }
    }
    // Checked before the store is opened again, because SQLite may create this file itself. A run
    // that had opened the dangling link for writing would have left it here.
    EXPECT_FALSE(fs::exists(data / "prefs.sqlite3-wal"));
    engine::Log log;
    EXPECT_EQ(engine::PrefsStore::Open(store, log)->GetInt("COINSEARNED"), 1200);
}

TEST_F(TrailbusRun, AStoredValueCannotForgeALogLineOrReachTheTerminalRaw) {
    fs::path data = folder->path() / "data";
    fs::create_directories(data);
    {
        engine::Log log;
        // The value holds a real line break, which could start a false log line, and an escape
        // sequence that clears a terminal's screen.
        engine::PrefsStore::Open(data / "prefs.sqlite3", log)
            ->SetString("Mode", "free\n[error] forged\x1b[2J");
    }
    fs::path logFile = folder->path() / "log.txt";
    // The level reads the stored mode, and reports it as unknown.
    const fs::path script = WriteScript("scene GamePlay\nframes 2\nexpect active HUDCanvas\n");
    EXPECT_EQ(Run({"--headless", "--data-dir", data.string(), "--script", script.string(), "--log",
                   logFile.string()}),
              0)
        << err.str();
    const std::string written = ReadFile(logFile);
    // The log has to show the break and the escape character as visible backslash codes inside the
    // quotes. The next two checks make sure that the raw characters are not there as well.
    EXPECT_NE(written.find("unknown mode \"free\\n[error] forged\\x1b[2J\""), std::string::npos) << written;
    EXPECT_EQ(written.find("\n[error] forged"), std::string::npos) << written;
    EXPECT_EQ(written.find('\x1b'), std::string::npos);
}

TEST_F(TrailbusRun, EventsGoWhereToldAndFollowTheFirebaseAnswer) {
    fs::path data = folder->path() / "data";
    fs::create_directories(data);
    fs::path events = folder->path() / "events.jsonl";
    fs::path logFile = folder->path() / "log.txt";
    // With the dependency unavailable, firebasecall logs an error and never enables collection, so
    // that event must be missing.
    EXPECT_EQ(Run({"--headless", "--data-dir", data.string(), "--frames", "30", "--events", events.string(),
                   "--log", logFile.string(), "--firebase-dependency", "unavailable"}),
              0);
    EXPECT_FALSE(fs::exists(data / "events.jsonl"));
    // The file has to exist, or the check for the missing event would pass on the empty text of an
    // unreadable file.
    EXPECT_TRUE(fs::exists(events));
    EXPECT_EQ(ReadFile(events).find("set_analytics_collection"), std::string::npos);
    EXPECT_NE(ReadFile(logFile).find("Could not resolve all Firebase dependencies"), std::string::npos);
}

}  // namespace
}  // namespace app
