#include "support/TestWorld.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/Random.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

TEST(RandomTest, TheSameSeedGivesTheSameSequenceAndRangesHoldTheirBounds) {
    Random a(42), b(42), other(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        uint32_t x = a.NextUInt();
        EXPECT_EQ(x, b.NextUInt());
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
    int fileSink = log.AddSink([&](LogLevel, std::string_view line) { file.emplace_back(line); }, true);
    log.Info("one");
    log.SetEnabled(false);
    log.Errorf("two {}", 2);
    log.SetEnabled(true);
    log.RemoveSink(fileSink);
    log.Warning("three");
    EXPECT_THAT(console, ElementsAre("one", "three"));
    EXPECT_THAT(file, ElementsAre("one", "two 2"));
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
    EXPECT_EQ(w.errors.size(), 3u);
}

TEST(DataFolderTest, OverrideThenXdgThenHome) {
    const std::filesystem::path base = std::filesystem::temp_directory_path() / "trailbus-datafolder-test";
    std::filesystem::remove_all(base);
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    std::string xdgBackup = savedXdg ? savedXdg : "", homeBackup = savedHome ? savedHome : "";

    EXPECT_EQ(ResolveDataFolder(base / "given"), base / "given");
    setenv("XDG_DATA_HOME", (base / "xdg").c_str(), 1);
    EXPECT_EQ(ResolveDataFolder(std::nullopt), base / "xdg" / "trailbus");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", (base / "home").c_str(), 1);
    EXPECT_EQ(ResolveDataFolder(std::nullopt), base / "home" / ".local" / "share" / "trailbus");
    EXPECT_TRUE(std::filesystem::is_directory(base / "home" / ".local" / "share" / "trailbus"));

    savedXdg ? setenv("XDG_DATA_HOME", xdgBackup.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    savedHome ? setenv("HOME", homeBackup.c_str(), 1) : unsetenv("HOME");
    std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace engine::testing
