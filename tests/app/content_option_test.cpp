/*
 * Runs the program's own entry point headlessly against a private copy of the content folder, so
 * that a test can edit or damage the copy and watch what the run makes of it. SetUp makes the copy
 * inside a temporary folder, the tests change it, and Run then returns the exit status and leaves
 * both output streams for inspection. One test renames a level and expects that level to be
 * played; the parameterized suite expects damaged content to end the run with status 2. Changes to
 * the copy have to come before Run.
 */
#include "app/AppMain.h"
#include "app/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace app {
namespace {

namespace fs = std::filesystem;

// Runs the whole program on a copy of the game's content folder that a test may change.
class ContentOption : public ::testing::Test {
protected:
    // The assertion must precede the copy, because content() dereferences `folder`.
    void SetUp() override {
        std::string error;
        folder = TemporaryFolder::Create(error);
        ASSERT_TRUE(folder) << error;
        fs::copy(TRAILBUS_CONTENT_DIR, content(), fs::copy_options::recursive);
    }

    // The last part of this path shows up in the errors expected below, which begin with "mod/".
    fs::path content() const { return folder->path() / "mod"; }

    // Changes the first match only, and fails the test when `from` is absent, so a rewording of
    // the source file cannot leave a test running on unchanged content.
    void Replace(const std::string& relative, const std::string& from, const std::string& to) {
        std::ifstream in(content() / relative);
        std::stringstream text;
        text << in.rdbuf();
        std::string replaced = text.str();
        const size_t at = replaced.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        replaced.replace(at, from.size(), to);
        std::ofstream(content() / relative) << replaced;
    }

    // Both streams are emptied first, so checks after a second call do not see the first call's
    // output.
    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return RunTrailbus(args, out, err);
    }

    fs::path WriteScript(const std::string& text) {
        fs::path path = folder->path() / "test.tbs";
        std::ofstream(path) << text;
        return path;
    }

    std::unique_ptr<TemporaryFolder> folder;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(ContentOption, TheLevelPlayedComesFromTheChosenFolder) {
    Replace("levels/career.json", "\"name\": \"ValleyRoad\"", "\"name\": \"ModdersLevel\"");
    // Mode and level are stored before the scene loads, since they pick the level it starts with.
    const fs::path script = WriteScript(
        "prefs set Mode \"challange\"\nprefs set LEVEL 1\nscene GamePlay\nframes 2\nexpect active "
        "ModdersLevel\n");
    EXPECT_EQ(Run({"--headless", "--content", content().string(), "--script", script.string()}), 0)
        << err.str();
}

// `name` becomes part of the test's name, so it may hold only letters and digits; `error` is
// matched as a substring.
struct BadContent {
    const char* name;
    void (*spoil)(const fs::path& content);
    const char* error;
};

class BadContentStopsAHeadlessRun : public ContentOption, public ::testing::WithParamInterface<BadContent> {};

TEST_P(BadContentStopsAHeadlessRun, WithTheLoadersErrorAndStatus2) {
    GetParam().spoil(content());
    const fs::path script = WriteScript("frames 1\n");
    // Content must be refused the same way whether frames or a script drive the run.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--headless", "--content", content().string(), "--frames", "1"},
          std::vector<std::string>{"--headless", "--content", content().string(), "--script",
                                   script.string()}}) {
        EXPECT_EQ(Run(args), 2) << args.back();
        EXPECT_NE(err.str().find(GetParam().error), std::string::npos) << err.str();
        EXPECT_EQ(out.str().find("passed"), std::string::npos) << out.str();
    }
}

INSTANTIATE_TEST_SUITE_P(
    ContentOption, BadContentStopsAHeadlessRun,
    ::testing::Values(BadContent{"FolderInPlaceOfAFile",
                                 [](const fs::path& content) {
                                     // The path still exists afterwards, which sets this case
                                     // apart from a missing file.
                                     fs::remove(content / "buses.json");
                                     fs::create_directory(content / "buses.json");
                                 },
                                 "trailbus: mod/buses.json: is a folder, not a file"},
                      BadContent{
                          "MissingFile",
                          [](const fs::path& content) { fs::remove(content / "levels" / "free.json"); },
                          "trailbus: mod/levels/free.json: cannot be read"},
                      BadContent{"BadField",
                                 [](const fs::path& content) {
                                     std::ofstream(content / "levels" / "parking.json")
                                         << R"({ "levels": [ { "name": 3 } ] })";
                                 },
                                 "trailbus: mod/levels/parking.json: levels[0].name: expected a string"},
                      BadContent{"NoFolder", [](const fs::path& content) { fs::remove_all(content); },
                                 "there is no content folder "}),
    [](const ::testing::TestParamInfo<BadContent>& info) { return info.param.name; });

}  // namespace
}  // namespace app
