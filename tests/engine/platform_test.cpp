/*
 * Tests the engine's random numbers, log, text escaping, opening of addresses and choice of data
 * folder. The first tests work on objects in memory, while the opener and data folder tests change
 * environment variables of the whole process and use real files, so they put the variables back at
 * their end. The opener test hands over to a child process through marker files, and two helpers
 * poll the system until that child has come and gone.
 */
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include "engine/core/EscapedText.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/Random.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <thread>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

TEST(RandomTest, TheSameSeedGivesTheSameSequenceAndRangesHoldTheirBounds) {
    // a and b must make the same calls in the same order, or their sequences drift apart and the
    // comparisons fail.
    Random a(42), b(42), other(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        uint32_t x = a.NextUInt();
        EXPECT_EQ(x, b.NextUInt());
        // The |= has no short circuit, so other draws a number on every pass, even once a
        // difference was found.
        differs |= x != other.NextUInt();
        float value = a.Value();
        EXPECT_EQ(value, b.Value());
        EXPECT_GE(value, 0.0f);
        EXPECT_LT(value, 1.0f);
        int index = a.Range(3, 7);
        EXPECT_EQ(index, b.Range(3, 7));
        EXPECT_GE(index, 3);
        EXPECT_LT(index, 7);
    }
    EXPECT_TRUE(differs) << "another seed gives another sequence";
    EXPECT_EQ(a.Range(5, 5), 5) << "an empty range gives its minimum";
}

TEST(LogTest, TheSwitchSilencesAllButTheSinksThatHearEverything) {
    Log log;
    std::vector<std::string> console, file;
    log.AddSink([&](LogLevel, std::string_view line) { console.emplace_back(line); });
    // The extra true keeps this sink listening while the log is switched off, and the returned id
    // is what RemoveSink needs later.
    int fileSink = log.AddSink([&](LogLevel, std::string_view line) { file.emplace_back(line); }, true);
    log.Info("one");
    log.SetEnabled(false);
    log.Errorf("two {}", 2);
    log.SetEnabled(true);
    log.RemoveSink(fileSink);
    log.Warning("three");
    // "two 2" was logged while the switch was off, so it is missing here; "three" came after the
    // file sink was removed, so it is missing there.
    EXPECT_THAT(console, ElementsAre("one", "three"));
    EXPECT_THAT(file, ElementsAre("one", "two 2"));
}

TEST(LogTest, EverySinkGetsOnePrintableLineWhateverTheValuesHeld) {
    Log log;
    std::vector<std::string> console, file;
    log.AddSink([&](LogLevel, std::string_view line) { console.emplace_back(line); });
    log.AddSink([&](LogLevel, std::string_view line) { file.emplace_back(line); }, true);
    // A stored mode that tries to start a line of its own and clear the terminal.
    log.Infof("Mode {} Level {}", "free\n[error] forged\x1b[2J", 3);
    EXPECT_THAT(console, ElementsAre("Mode free\\n[error] forged\\x1b[2J Level 3"));
    EXPECT_EQ(file, console);
}

TEST(EscapedTextTest, ControlCharactersAndBytesThatAreNotUtf8AreEscapedAndTheRestKept) {
    // A backslash already in the text stays single, so the escaping cannot be reversed. The text
    // with a NUL needs its length of 14, or the string would end after "nul". Bytes c2 9b are
    // valid UTF-8 but encode a control character, so both are escaped. Bytes f4 90 80 80 would be
    // U+110000, one past the last code point.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain C:\\path \"quoted\" 100%", "plain C:\\path \"quoted\" 100%"},
        {"Łódź → 東京 🚌 e\u0301 \u00a0", "Łódź → 東京 🚌 e\u0301 \u00a0"},
        {"a\nb\rc\td", "a\\nb\\rc\\td"},
        {std::string("nul\0bell\a del\x7f", 14), "nul\\x00bell\\x07 del\\x7f"},
        {"esc\x1b[31m", "esc\\x1b[31m"},
        {"c1 \xc2\x9b"
         "31m \xc2\x85",
         "c1 \\xc2\\x9b31m \\xc2\\x85"},  // CSI and NEL
        {"lone \xff \x80 cut \xe6\x9d", "lone \\xff \\x80 cut \\xe6\\x9d"},
        {"overlong \xc0\xaf \xe0\x80\xaf", "overlong \\xc0\\xaf \\xe0\\x80\\xaf"},
        {"surrogate \xed\xa0\x80 beyond \xf4\x90\x80\x80",
         "surrogate \\xed\\xa0\\x80 beyond \\xf4\\x90\\x80\\x80"},
    };
    for (const auto& [text, escaped] : cases) {
        EXPECT_EQ(EscapeUnprintable(text), escaped);
        // The two functions must agree: text is printable exactly when escaping leaves it
        // unchanged.
        EXPECT_EQ(IsPrintable(text), text == escaped) << escaped;
    }
}

TEST(DeviceTest, OnlyWebAndStoreAddressesAreOpened) {
    TestWorld w;
    Device& device = w.world.device();
    w.ExpectError("only http, https and market addresses are opened");
    for (const char* url : {"https://example.invalid/privacy", "market://details?id=game",
                            "file:///etc/passwd", "javascript:alert(1)", "; rm -rf /"}) {
        device.OpenURL(url);
    }
    EXPECT_THAT(device.openedUrls(),
                ElementsAre("https://example.invalid/privacy", "market://details?id=game"));
    // One error for each refused entry: the file address, the script address and the shell
    // command.
    EXPECT_EQ(w.errors.size(), 3u);
}

// Children of this process that exited and were not reaped yet.
int ZombieChildren() {
    int zombies = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        // Skips entries of /proc that are not processes, and processes that ended after the
        // directory was listed.
        if (!std::getline(stat, line)) continue;
        // pid (name) state ppid ...: the name may hold spaces, so read after its closing bracket.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        char state = 0;
        pid_t parent = 0;
        if (rest >> state >> parent && parent == getpid() && state == 'Z') ++zombies;
    }
    return zombies;
}

bool WaitFor(const std::function<bool()>& done) {
    // Polls for about 10 seconds at most. The condition is evaluated once more for the result, so
    // it has to stay true once met.
    for (int i = 0; i < 1000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}

TEST(DeviceTest, OpeningAnAddressDoesNotWaitForTheOpenerAndLeavesNoZombie) {
    TempFolder folder;
    const std::filesystem::path dir = folder.Path();
    // A stand-in for xdg-open that keeps running until the test lets it go (or gives up after 5 s).
    std::ofstream(dir / "xdg-open") << "#!/bin/sh\n"
                                    << "printf '%s' \"$1\" > '" << (dir / "opened").string() << "'\n"
                                    << "i=0; while [ ! -e '" << (dir / "release").string()
                                    << "' ] && [ $i -lt 500 ]; do sleep 0.01; i=$((i+1)); done\n"
                                    << "touch '" << (dir / "done").string() << "'\n";
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    // Copied into a string because the pointer from getenv may not survive the setenv below.
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);

    TestWorld w;
    w.world.device().opensUrls = true;
    // A shell would split this at the space and semicolon and run the touch, leaving a shell-ran
    // file as evidence.
    const std::string url = "https://example.invalid/a b;$(touch " + (dir / "shell-ran").string() + ")";
    w.world.device().OpenURL(url);
    // The script writes done only after release appears or its 5 seconds run out, so finding it
    // here means the call blocked.
    EXPECT_FALSE(std::filesystem::exists(dir / "done")) << "OpenURL waited for the opener to finish";

    EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(dir / "opened"); }));
    std::ofstream(dir / "release");
    EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(dir / "done"); }));
    // The script is still exiting when done appears, so reaping is polled for too.
    EXPECT_TRUE(WaitFor([] { return ZombieChildren() == 0; }));
    setenv("PATH", savedPath.c_str(), 1);

    // Read only now because the redirection creates opened before printf fills it; done proves the
    // writing is over.
    std::ifstream opened(dir / "opened");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(opened), {}), url) << "one argument, as given";
    EXPECT_FALSE(std::filesystem::exists(dir / "shell-ran"));
}

TEST(DataFolderTest, OverrideThenXdgThenHome) {
    const std::filesystem::path base = std::filesystem::temp_directory_path() / "trailbus-datafolder-test";
    // Clears what an interrupted earlier run may have left.
    std::filesystem::remove_all(base);
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // The values are copied before the variables change; afterwards the pointers serve only to
    // tell unset from empty.
    std::string xdgBackup = savedXdg ? savedXdg : "", homeBackup = savedHome ? savedHome : "";

    EXPECT_EQ(ResolveDataFolder(base / "given"), base / "given");
    setenv("XDG_DATA_HOME", (base / "xdg").c_str(), 1);
    EXPECT_EQ(ResolveDataFolder(std::nullopt), base / "xdg" / "trailbus");
    // The home folder is consulted only when this variable is absent.
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", (base / "home").c_str(), 1);
    EXPECT_EQ(ResolveDataFolder(std::nullopt), base / "home" / ".local" / "share" / "trailbus");
    // Resolving also creates the folder, with its missing parents.
    EXPECT_TRUE(std::filesystem::is_directory(base / "home" / ".local" / "share" / "trailbus"));

    // A variable that was unset at the start is unset again, not left as an empty string.
    savedXdg ? setenv("XDG_DATA_HOME", xdgBackup.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    savedHome ? setenv("HOME", homeBackup.c_str(), 1) : unsetenv("HOME");
    std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace engine::testing
