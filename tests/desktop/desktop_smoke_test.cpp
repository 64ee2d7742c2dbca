// Opens the real window (under xvfb-run in CI), draws frames, reads the screenshot back and
// clicks with synthesized SDL mouse events.
#include "DemoScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/backends/desktop/DesktopLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/DeformableSurface.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/GameObjectsContainer.h"
#include "game/menu/SoundManager.h"
#include "game/state/GameContext.h"
#include "game/ui/UIManagerObject.h"
#include "scenes/GamePlayScene.h"
#include "scenes/MenuScene.h"
#include "scenes/SplashScene.h"
#include "support/FileSizeLimit.h"
#include "support/ShippedContent.h"

#include <SDL.h>
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <glm/trigonometric.hpp>
#include <glm/vector_relational.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace desktop_testing {
namespace {

// A decoded screenshot with its top row first and three bytes a pixel, without padding between
// rows. It stays without pixels when the file could not be read.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    // The caller must stay inside the picture, as nothing checks the range. In a 1280 wide
    // picture, pixel (900, 40) starts at byte (40 * 1280 + 900) * 3 = 156300.
    glm::vec3 At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return glm::vec3(rgb[i], rgb[i + 1], rgb[i + 2]) / 255.0f;
    }
    // The mean difference of the channels of two pictures of the same size, 0..1.
    double MeanDifference(const Picture& other) const {
        double sum = 0.0;
        for (size_t i = 0; i < rgb.size() && i < other.rgb.size(); ++i)
            sum += std::abs(static_cast<int>(rgb[i]) - static_cast<int>(other.rgb[i]));
        // An empty picture gives 1.0, the largest difference there is, which also avoids dividing
        // by zero.
        return rgb.empty() ? 1.0 : sum / (255.0 * static_cast<double>(rgb.size()));
    }
    // The same within the window pixels from `low` to `high`.
    double MeanDifference(const Picture& other, glm::ivec2 low, glm::ivec2 high) const {
        // The high corner is exclusive and the window must have some area, since the sum is
        // divided by its pixel count: {770, 290} to {860, 460} covers 90 * 170 = 15300 pixels.
        double sum = 0.0;
        for (int y = low.y; y < high.y; ++y)
            for (int x = low.x; x < high.x; ++x) {
                const glm::vec3 d = glm::abs(At(x, y) - other.At(x, y));
                sum += (d.r + d.g + d.b) / 3.0f;
            }
        return sum / static_cast<double>((high.x - low.x) * (high.y - low.y));
    }
    // Distinct colours at 5 bits per channel: a blank or single-colour frame has a handful.
    size_t DistinctColours() const {
        // Dropping the low three bits of a channel merges near shades, and the three results are
        // packed into one 15-bit key. For example, (255, 128, 8) becomes 31, 16 and 1, which make
        // 31 * 1024 + 16 * 32 + 1 = 32257.
        std::set<int> colours;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3)
            colours.insert((rgb[i] >> 3) << 10 | (rgb[i + 1] >> 3) << 5 | (rgb[i + 2] >> 3));
        return colours.size();
    }
};

Picture ReadPng(const std::filesystem::path& file) {
    Picture picture;
    int channels = 0;
    // The final 3 makes the decoder deliver three channels whatever the file holds, which the
    // index arithmetic of Picture depends on. The file's own count goes into channels and is not
    // used.
    unsigned char* data = stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 3);
    if (!data) return picture;
    // The pixels are copied into the vector because the decoder's buffer is released right after.
    picture.rgb.assign(data,
                       data + static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 3);
    stbi_image_free(data);
    return picture;
}

std::filesystem::path ShotsFolder() {
    // The variable lets a run choose where its pictures go; otherwise they land in a folder under
    // the system's temporary one. Names are fixed, so a later run finds the pictures of an earlier
    // one there.
    if (const char* folder = std::getenv("DESKTOP_SMOKE_SHOTS")) return folder;
    return std::filesystem::temp_directory_path() / "trailbus-desktop-smoke";
}

// The common ground of the tests: a world with preferences kept in memory, options for the loop,
// and a watch on the log. A test fills the world first and then makes its own DesktopLoop from
// world_ and options_, so options have to be set before that.
class DesktopSmoke : public ::testing::Test {
protected:
    DesktopSmoke() : prefs_(engine::PrefsStore::InMemory(log_)), world_(log_, *prefs_) {
        log_.AddSink(
            [this](engine::LogLevel level, std::string_view line) {
                // The line is a view that need not outlive the call, so it is copied into a
                // string.
                if (level == engine::LogLevel::Error) errors_.emplace_back(line);
            },
            true);
        // A fixed step turns frame counts into game time: 60 frames are one second, however long
        // they take to draw. Without pacing the loop does not wait between them.
        options_.fixedFrameSeconds = 1.0 / 60.0;
        options_.paced = false;
    }
    // An error logged at any point of a test fails it here, even when its own checks passed. A
    // test that provokes an error must clear errors_ before it ends.
    ~DesktopSmoke() override {
        for (const std::string& error : errors_) ADD_FAILURE() << "error log: " << error;
    }

    void Frames(engine::DesktopLoop& loop, int count) {
        // A failed ASSERT leaves this helper but not the test that called it, so the test carries
        // on with its next line.
        for (int i = 0; i < count; ++i) ASSERT_TRUE(loop.RunFrame());
    }

    // The request is served by the next frame, so a shot also moves the game on by 1/60 s. The
    // checks are EXPECTs because ASSERT cannot be used in a function that returns a value; on
    // failure the caller may get an empty picture.
    Picture Shot(engine::DesktopLoop& loop, const std::string& name) {
        const std::filesystem::path file = ShotsFolder() / name;
        loop.RequestScreenshot(file);
        EXPECT_TRUE(loop.RunFrame());
        EXPECT_TRUE(loop.lastScreenshotWritten()) << file;
        return ReadPng(file);
    }

    // Scales a point on the canvas to the window's actual size, dropping fractions. Tests that
    // read pixels at reference coordinates skip this step and so depend on the window having the
    // reference size.
    static glm::ivec2 InWindow(engine::DesktopLoop& loop, glm::vec2 reference) {
        return glm::ivec2(reference * glm::vec2(loop.windowSize()) / engine::Canvas::kReferenceSize);
    }
    // The event is put in SDL's queue and takes effect when the loop next runs a frame. During a
    // drag the state must name the left button as held, as a real mouse would report.
    static void MoveMouse(engine::DesktopLoop& loop, glm::vec2 reference, bool held) {
        const glm::ivec2 window = InWindow(loop, reference);
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = loop.windowId();
        event.motion.state = held ? SDL_BUTTON_LMASK : 0;
        event.motion.x = window.x;
        event.motion.y = window.y;
        SDL_PushEvent(&event);
    }
    // Queued like a motion, with its own position, so the button can go down or up at a given
    // point.
    static void PressMouse(engine::DesktopLoop& loop, glm::vec2 reference, bool down) {
        const glm::ivec2 window = InWindow(loop, reference);
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = loop.windowId();
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = window.x;
        event.button.y = window.y;
        SDL_PushEvent(&event);
    }

    // The mouse moves to a reference point, presses and lets go there, a frame apart.
    void Click(engine::DesktopLoop& loop, glm::vec2 reference) {
        // The move and the press are queued together and handled in one frame, in that order, and
        // the release in the next. A click thus costs two frames of game time.
        MoveMouse(loop, reference, false);
        for (const bool down : {true, false}) {
            PressMouse(loop, reference, down);
            Frames(loop, 1);
        }
    }

    // A tap of a key, down for one frame.
    void Tap(engine::DesktopLoop& loop, SDL_Scancode key) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.windowID = loop.windowId();
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            // The scancode is the one part of the key that is filled in; the keycode stays zero.
            event.key.keysym.scancode = key;
            SDL_PushEvent(&event);
            Frames(loop, 1);
        }
    }

    // The callers open a GameContext scope before this and create the loop after it, so the first
    // frame already has the level.
    void LoadGamePlay() {
        world_.scenes().Register("GamePlay",
                                 trailbus::GamePlayScene::MakeBuilder(trailbus::testing::ShippedContent()));
        world_.scenes().LoadScene("GamePlay");
    }

    // The order of these members matters: the preferences are built with the log, and the world
    // with both, so they must be constructed before it and destroyed after it.
    engine::Log log_;
    std::unique_ptr<engine::PrefsStore> prefs_;
    engine::World world_;
    engine::DesktopOptions options_;
    std::vector<std::string> errors_;
};

TEST_F(DesktopSmoke, TheDemoSceneDrawsItsHudAndItsButtonAnswersAClick) {
    DemoScene::Build(world_);
    engine::DesktopLoop loop(world_, options_);
    ASSERT_TRUE(loop.Open());
    Frames(loop, 20);

    const Picture before = Shot(loop, "demo.png");
    ASSERT_EQ(before.width, 1280);
    ASSERT_EQ(before.height, 720);
    EXPECT_GT(before.DistinctColours(), 500u) << "the frame looks blank";
    // Inside the HUD panel, below its title's letters.
    const glm::vec2 inPanel = DemoScene::kPanelTopLeft + glm::vec2(12.0f, DemoScene::kPanelSize.y - 10.0f);
    // The point is {24 + 12, 24 + 100} = {36, 124}, ten pixels above the panel's lower edge. The
    // panel is opaque, so its colour should arrive unmixed.
    const glm::vec3 panel = before.At(static_cast<int>(inPanel.x), static_cast<int>(inPanel.y));
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(panel[c], DemoScene::kPanelColor[c], 0.03f) << "channel " << c;
    // The sky above the horizon is bluer than it is red.
    const glm::vec3 sky = before.At(900, 40);
    EXPECT_GT(sky.b, sky.r + 0.1f);

    engine::Text* title = world_.Find("Canvas/InfoPanel/Title")->GetComponent<engine::Text>();
    // Checked before the click, so that the changed text afterwards can be put down to the button.
    ASSERT_EQ(title->text, DemoScene::kTitle);
    Click(loop, DemoScene::kButtonCenter);
    EXPECT_EQ(title->text, DemoScene::kPressedTitle);
    Shot(loop, "demo-pressed.png");
}

TEST_F(DesktopSmoke, AClickBesideTheButtonChangesNothing) {
    DemoScene::Build(world_);
    engine::DesktopLoop loop(world_, options_);
    ASSERT_TRUE(loop.Open());
    Frames(loop, 2);
    // The point is x 1140 - 220 = 920, while the button begins at 1030, so the click misses it by
    // 110 pixels at the same height.
    Click(loop, DemoScene::kButtonCenter - glm::vec2(DemoScene::kButtonSize.x, 0.0f));
    EXPECT_EQ(world_.Find("Canvas/InfoPanel/Title")->GetComponent<engine::Text>()->text, DemoScene::kTitle);
}

TEST_F(DesktopSmoke, RunWritesTheScreenshotOfItsLastFrame) {
    DemoScene::Build(world_);
    options_.frames = 3;
    options_.screenshot = ShotsFolder() / "run-last-frame.png";
    // A picture left by an earlier run would satisfy the check below, so it is removed first.
    std::filesystem::remove(*options_.screenshot);
    engine::DesktopLoop loop(world_, options_);
    EXPECT_EQ(loop.Run(), 0);
    EXPECT_EQ(loop.framesRun(), 3);
    EXPECT_EQ(ReadPng(*options_.screenshot).width, 1280);
}

TEST_F(DesktopSmoke, AScreenshotThatCannotBeWrittenFailsTheRunAndLeavesNoFile) {
    DemoScene::Build(world_);
    options_.frames = 2;
    options_.screenshot = ShotsFolder() / "full-disk.png";
    std::filesystem::remove(*options_.screenshot);
    engine::DesktopLoop loop(world_, options_);
    // The window is opened before the limit is in force, so that the limit bears on the run and
    // not on starting up.
    ASSERT_TRUE(loop.Open());
    int status = 0;
    {
        // The limit lasts for this block alone. Files written later, such as a test report, must
        // not be cut short by it.
        engine::testing::FileSizeLimit fullDisk(100);
        status = loop.Run();
    }
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(std::filesystem::exists(*options_.screenshot));
    // Exactly one error is expected, so a failure reported twice, or some other error beside it,
    // is noticed as well.
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("The screenshot could not be written"), std::string::npos) << errors_[0];
    // The expected error has been checked, and the fixture's destructor would otherwise report it
    // as a failure.
    errors_.clear();
}

TEST_F(DesktopSmoke, RutsPressedIntoASoftSurfaceAndAMovedPictureShowOnEveryRenderPath) {
    world_.CreateObject("Sun").AddComponent<engine::DirectionalLight>();
    engine::GameObject& eye = world_.CreateObject("MainCamera");
    eye.tag = "MainCamera";
    eye.transform.SetPosition({0, 9, -7});
    eye.transform.LookAt({0, 0, 0});
    eye.AddComponent<engine::Camera>();
    // Mud on the right of the picture, a grass slab on the left.
    engine::GameObject& patch = world_.CreateObject("Mud");
    patch.transform.SetPosition({3, 0, 0});
    auto& mud = patch.AddComponent<engine::DeformableSurface>();
    mud.radius = 0.6f;
    mud.maxDepth = 0.4f;
    mud.Build(16, 16, 0.3f);
    engine::GameObject& slab = world_.CreateObject("Slab");
    slab.transform.SetPosition({-3, 0, 0});
    auto& grass = slab.AddComponent<engine::MeshRenderer>();
    grass.size = {4.8f, 0.1f, 4.8f};
    grass.material = engine::MaterialKind::Grass;
    // These pixel rectangles lie on the slab and on the mud as seen from this camera. Moving the
    // camera or either object means finding them again.
    const glm::ivec2 grassLow(360, 280), grassHigh(580, 460), mudLow(770, 290), mudHigh(860, 460);

    using Path = engine::DesktopOptions::RenderPath;
    for (const Path path : {Path::Full, Path::Light}) {
        SCOPED_TRACE(path == Path::Full ? "full" : "light");
        // Both passes share one world, so the mud is made flat again and the grass put back.
        // Otherwise the second pass would start with the ruts of the first already in its "before"
        // picture.
        mud.Build(16, 16, 0.3f);
        grass.textureOffset = glm::vec2(0.0f);
        options_.renderPath = path;
        engine::DesktopLoop loop(world_, options_);
        ASSERT_TRUE(loop.Open());
        Frames(loop, 2);
        const Picture before = Shot(loop, "soft-ground-before.png");
        // A wheel's track across the mud, pressed in over a few frames as a bus drives through.
        for (float z = -2.2f; z <= 2.2f; z += 0.15f) {
            mud.Deform({3, 0, z}, {0, -0.15f, 0});
            Frames(loop, 1);
        }
        grass.textureOffset = {0.37f, 0.21f};
        const Picture after = Shot(loop, "soft-ground-after.png");
        EXPECT_GT(after.MeanDifference(before, mudLow, mudHigh), 0.01) << "no rut shows";
        EXPECT_GT(after.MeanDifference(before, grassLow, grassHigh), 0.01) << "the grass did not move";
        // The counter-check: with nothing moving in this corner, the differences above come from
        // the rut and the shifted grass rather than from the whole picture changing.
        EXPECT_LT(after.MeanDifference(before, {0, 0}, {200, 200}), 0.001) << "the corner has nothing moving";
    }
}

TEST_F(DesktopSmoke, EveryRenderPathAndQualityLevelDrawsTheSameLevel) {
    trailbus::GameContext::Scope context(world_);
    world_.scenes().Register("GamePlay",
                             trailbus::GamePlayScene::MakeBuilder(trailbus::testing::ShippedContent()));
    using Path = engine::DesktopOptions::RenderPath;
    struct Case {
        const char* name;
        Path path;
        int quality;
    };
    // The first is the full look: the shadow map and multisampling, at the high setting.
    const std::vector<Case> cases = {
        {"full-high", Path::Full, 6},
        {"full-low", Path::Full, 1},
        {"light-high", Path::Light, 6},
        {"light-low", Path::Light, 1},
    };
    // Picture i belongs to case i, and picture 0 is the measure for the others, so the full look
    // has to stay first in the list.
    std::vector<Picture> pictures;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The quality is set before the level is loaded and the loop created, so both start with
        // it.
        world_.device().qualityLevel = c.quality;
        // Loading the level anew puts each case at the same starting point. With the fixed step,
        // 120 frames are two seconds of the same game, which makes the pictures comparable.
        world_.scenes().LoadScene("GamePlay");
        options_.renderPath = c.path;
        engine::DesktopLoop loop(world_, options_);
        ASSERT_TRUE(loop.Open());
        Frames(loop, 120);
        pictures.push_back(Shot(loop, std::string("path-") + c.name + ".png"));
        EXPECT_GT(pictures.back().DistinctColours(), 500u) << "the frame looks blank";
    }
    // The cheaper paths differ in shadows and edges only: a hundredth of the picture at most.
    for (size_t i = 1; i < pictures.size(); ++i)
        EXPECT_LT(pictures[i].MeanDifference(pictures[0]), 0.01)
            << cases[i].name << " looks unlike " << cases[0].name;
}

TEST_F(DesktopSmoke, GamePlayShowsItsHudAndThePauseButtonOpensThePauseMenu) {
    trailbus::GameContext::Scope context(world_);
    LoadGamePlay();
    engine::DesktopLoop loop(world_, options_);
    ASSERT_TRUE(loop.Open());
    Frames(loop, 200);  // the objective has been shown and the driving controls are up

    const Picture hud = Shot(loop, "gameplay.png");
    EXPECT_GT(hud.DistinctColours(), 100u) << "the frame looks blank";
    // The lower half of the pause button in the top-right corner (its upper half carries a gloss).
    const glm::vec3 pause = hud.At(1190, 98);
    const glm::vec3 buttonColour{0.15f, 0.45f, 0.85f};
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(pause[c], buttonColour[c], 0.04f) << "channel " << c;

    // The menu must be absent beforehand, or finding it after the click would not show that the
    // click opened it.
    ASSERT_EQ(world_.Find("HUDCanvas/pauseMenu"), nullptr);
    Click(loop, {1215.0f, 65.0f});
    EXPECT_NE(world_.Find("HUDCanvas/pauseMenu"), nullptr) << "the pause menu is shown";
    Shot(loop, "gameplay-paused.png");
}

// A pixel in the colour of the HUD's buttons.
bool ButtonColoured(glm::vec3 pixel) {
    const glm::vec3 buttonColour{0.15f, 0.45f, 0.85f};
    // The colour matches when all three channels are within 0.06. That is wider than the 0.04 used
    // to confirm the pause button, so a slightly tinted control is still recognised.
    return glm::all(glm::lessThan(glm::abs(pixel - buttonColour), glm::vec3(0.06f)));
}

TEST_F(DesktopSmoke, GamePlaysCompletePanelIsDrawnOverTheLevelWithNoDrivingControlOverIt) {
    trailbus::GameContext::Scope context(world_);
    LoadGamePlay();
    engine::DesktopLoop loop(world_, options_);
    ASSERT_TRUE(loop.Open());
    Frames(loop, 200);
    // The lines below go through this pointer, so the test has to stop here if the scene did not
    // set it.
    ASSERT_NE(trailbus::UIManagerObject::instance, nullptr);
    // The button is switched on by hand so that looking for it at its place further down can find
    // something if it stays over the panel.
    trailbus::UIManagerObject::instance->boostButton->SetActive(true);  // as in a boost zone
    // The delay is 0.5 s, or 30 frames, so the picture taken after 60 frames shows the half second
    // that follows it.
    trailbus::UIManagerObject::instance->ShowLevelCompleteAfter(0.5f);
    Frames(loop, 60);
    Shot(loop, "gameplay-won.png");  // the finish camera and the banner
    Frames(loop, 60);
    // Pausing and resuming over the counting panel is refused, by the pause button's place and by Esc.
    Click(loop, {1215.0f, 65.0f});
    Tap(loop, SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(world_.Find("HUDCanvas/pauseMenu"), nullptr);
    MoveMouse(loop, {640.0f, 360.0f}, false);  // off the controls' places, so none would be lit
    // Resuming is also tried by a direct call, since no pause menu is there to click in.
    trailbus::UIManagerObject::instance->HidePauseMenu();
    Frames(loop, 260);  // the panel opens and counts its figures up
    ASSERT_NE(world_.Find("HUDCanvas/levelCompleteMenu"), nullptr);
    // This button serves as the sign that the figures have finished counting. The picture is taken
    // after that, so it shows the panel at rest.
    ASSERT_NE(world_.Find("HUDCanvas/levelCompleteMenu/AllButton"), nullptr) << "the count-up has ended";

    const Picture complete = Shot(loop, "gameplay-complete.png");
    EXPECT_GT(complete.DistinctColours(), 100u);
    // The middle of the panel, between its title and its buttons, has the panel's dark colour.
    const glm::vec3 middle = complete.At(640, 420);
    // Dark here means that the channels average less than 0.3.
    EXPECT_LT(middle.r + middle.g + middle.b, 0.9f);
    // Where the pedals, the boost button, the pause button and the control switch stand while driving.
    const std::vector<std::pair<const char*, glm::ivec2>> controls{{"brake pedal", {1030, 650}},
                                                                   {"throttle pedal", {1180, 650}},
                                                                   {"boost button", {885, 650}},
                                                                   {"pause button", {1190, 98}},
                                                                   {"control switch", {1080, 98}}};
    for (const auto& [name, place] : controls)
        EXPECT_FALSE(ButtonColoured(complete.At(place.x, place.y))) << name;
}

TEST_F(DesktopSmoke, DraggingTheSteeringWheelSteersTheBusAndLettingGoStraightensIt) {
    trailbus::GameContext::Scope context(world_);
    LoadGamePlay();
    engine::DesktopLoop loop(world_, options_);
    ASSERT_TRUE(loop.Open());
    Frames(loop, 200);  // the level has handed the controls over
    engine::GameObject* bus = trailbus::GameObjectsContainer::Instance->playerObj.Get();
    ASSERT_NE(bus, nullptr);
    const auto* vehicle = bus->GetComponent<engine::VehicleController>();

    // From the top of the wheel a quarter turn round its centre, clockwise.
    const glm::vec2 centre{170.0f, 550.0f};
    // The drag starts 100 pixels above the centre; y grows downwards, so up is negative. The mouse
    // is moved there before the press, with no button held.
    MoveMouse(loop, centre + glm::vec2(0.0f, -100.0f), false);
    PressMouse(loop, centre + glm::vec2(0.0f, -100.0f), true);
    Frames(loop, 1);
    for (int step = 1; step <= 9; ++step) {
        const float angle = glm::radians(10.0f * static_cast<float>(step));
        // An angle of 0 is the top of the wheel, and growing angles run clockwise on the screen.
        // Step 9, at 90 degrees, ends at centre + {100, 0}, which is {270, 550}.
        MoveMouse(loop, centre + 100.0f * glm::vec2(std::sin(angle), -std::cos(angle)), true);
        Frames(loop, 1);
    }
    // The button stays down meanwhile, which gives the steering time to settle on the wheel's
    // position.
    Frames(loop, 40);
    Shot(loop, "gameplay-wheel-turned.png");
    // A turn of 90 degrees out of 135 gives an input of 0.667.
    EXPECT_NEAR(vehicle->steerInput, 90.0f / 135.0f, 0.05f)
        << "a quarter turn of a wheel that turns 135 each way";
    EXPECT_GT(vehicle->steerAngle(), 5.0f) << "the steered wheels turn right";

    // Released where the drag ended, so that letting go adds no further turn.
    PressMouse(loop, centre + glm::vec2(100.0f, 0.0f), false);
    Frames(loop, 60);
    // The input must be back at exactly zero after a second, while the angle of the road wheels is
    // allowed half a degree.
    EXPECT_EQ(vehicle->steerInput, 0.0f);
    EXPECT_NEAR(vehicle->steerAngle(), 0.0f, 0.5f);
}

// The game as a player meets it: the splash, the privacy dialog, the menu's screens down to the
// garage, a level, and home again; every button is clicked with the mouse where it is drawn, and
// each click is heard.
class GameFlowSmoke : public DesktopSmoke {
protected:
    // LoadScene(0) goes by index, so the splash has to remain the first scene registered.
    GameFlowSmoke() {
        world_.scenes().Register("Splash", trailbus::SplashScene::Build);
        world_.scenes().Register("MenuScene",
                                 trailbus::MenuScene::MakeBuilder(trailbus::testing::ShippedContent()));
        world_.scenes().Register("GamePlay",
                                 trailbus::GamePlayScene::MakeBuilder(trailbus::testing::ShippedContent()));
        world_.scenes().LoadScene(0);
    }

    // Frames until `path` is shown, at most `limit`.
    bool FramesUntil(engine::DesktopLoop& loop, const std::string& path, int limit) {
        // The path is looked up before each frame, so something already showing costs no frame. An
        // object that exists but is inactive, itself or through a parent, does not count as shown.
        for (int frame = 0; frame < limit; ++frame) {
            if (const engine::GameObject* shown = world_.Find(path); shown && shown->ActiveInHierarchy())
                return true;
            // A loop that has ended cannot bring the object up any more, so waiting stops early.
            if (!loop.RunFrame()) return false;
        }
        return false;
    }

    // Clicks the middle of the widget at `path` and tells whether the click sound played.
    bool ClickOn(engine::DesktopLoop& loop, const std::string& path) {
        const engine::GameObject* widget = world_.Find(path);
        // The check reports the missing path, and the return keeps the null pointer from being
        // used, as ASSERT is not available in a function returning bool.
        EXPECT_NE(widget, nullptr) << path;
        if (!widget) return false;
        trailbus::SoundManager* sound = trailbus::SoundManager::Instance();
        // The sound of the previous click may still be playing and would be taken for this one, so
        // it is stopped first.
        if (sound) sound->resource->Stop();
        Click(loop, widget->GetComponent<engine::RectTransform>()->ScreenRect().center());
        // The manager was fetched before the click and is used again here, so it has to outlive
        // what the click sets off, including a button that leads to another scene. Without a
        // manager the answer is false.
        return sound && sound->resource->clip == sound->click && sound->resource->isPlaying();
    }

    // As a member it is constructed before the constructor's body runs, so the context exists when
    // the splash is loaded. It is also destroyed before the base class's world_, which it was
    // given.
    trailbus::GameContext::Scope context_{world_};
};

TEST_F(GameFlowSmoke, ThePlayerGoesFromTheSplashThroughTheMenuToALevelAndBack) {
    engine::DesktopLoop loop(world_, options_);
    ASSERT_TRUE(loop.Open());
    Frames(loop, 60);
    const Picture splash = Shot(loop, "flow-splash.png");
    EXPECT_GT(splash.DistinctColours(), 20u);
    const glm::vec3 bar = splash.At(300, 530);  // the start of the loading bar, filled by now
    EXPECT_GT(bar.r, 0.8f);
    EXPECT_LT(bar.b, 0.4f);

    // At 60 frames a second, 400 frames allow the splash a little under seven seconds.
    ASSERT_TRUE(FramesUntil(loop, "MenuCanvas/PrivacyDialog", 400)) << "the menu follows the splash";
    Frames(loop, 2);
    Shot(loop, "flow-privacy.png");
    EXPECT_TRUE(ClickOn(loop, "MenuCanvas/PrivacyDialog/Card/AcceptPolicy"));
    // Click has already run two frames, so the dialog must be gone by then without further
    // waiting.
    EXPECT_EQ(world_.Find("MenuCanvas/PrivacyDialog"), nullptr);
    const Picture menu = Shot(loop, "flow-menu.png");
    EXPECT_GT(menu.DistinctColours(), 500u) << "the garage set is drawn behind the menu";

    // The volume slider follows the mouse from its knob at the right end to its middle.
    EXPECT_TRUE(ClickOn(loop, "MenuCanvas/MainMenuPanel/SettingsButton"));
    const engine::Rect track = world_.Find("MenuCanvas/settingPannel/Card/volume_value")
                                   ->GetComponent<engine::RectTransform>()
                                   ->ScreenRect();
    // Two pixels inside the right edge keep the press on the slider.
    MoveMouse(loop, {track.max().x - 2.0f, track.center().y}, false);
    PressMouse(loop, {track.max().x - 2.0f, track.center().y}, true);
    Frames(loop, 1);
    // The drag goes in steps, a frame apart, and ends at half the track's width. The release at
    // the centre is the same point and changes nothing.
    for (const float along : {0.8f, 0.6f, 0.5f}) {
        MoveMouse(loop, {track.position.x + track.size.x * along, track.center().y}, true);
        Frames(loop, 1);
    }
    PressMouse(loop, track.center(), false);
    Frames(loop, 1);
    // The default of -1 lies outside the slider's range, so a volume that was not stored fails the
    // check.
    EXPECT_NEAR(world_.prefs().GetFloat("sounds", -1.0f), 0.5f, 0.02f);
    Shot(loop, "flow-settings.png");
    EXPECT_TRUE(ClickOn(loop, "MenuCanvas/settingPannel/Card/BackfromSettingPannel"));

    EXPECT_TRUE(ClickOn(loop, "MenuCanvas/MainMenuPanel/PlayButton"));
    ASSERT_NE(world_.Find("MenuCanvas/ModeSelectionPanel"), nullptr);
    Shot(loop, "flow-modes.png");
    EXPECT_TRUE(ClickOn(loop, "MenuCanvas/ModeSelectionPanel/CareerMode"));
    ASSERT_NE(world_.Find("MenuCanvas/LevelSelectionPanel"), nullptr);
    Frames(loop, 5);
    Shot(loop, "flow-levels.png");
    EXPECT_TRUE(ClickOn(loop, "MenuCanvas/LevelSelectionPanel/CareerLevels/LevelList/Content/1"));
    ASSERT_NE(world_.Find("MenuCanvas/CarSelectionPanel"), nullptr);
    Frames(loop, 30);
    const Picture garage = Shot(loop, "flow-garage.png");
    EXPECT_GT(garage.DistinctColours(), 500u);
    // Going to the next vehicle and back returns the garage to the one it showed, before Play is
    // pressed.
    EXPECT_TRUE(ClickOn(loop, "MenuCanvas/CarSelectionPanel/nextBtn"));
    EXPECT_TRUE(ClickOn(loop, "MenuCanvas/CarSelectionPanel/backBtn"));

    EXPECT_TRUE(ClickOn(loop, "MenuCanvas/CarSelectionPanel/Play"));
    ASSERT_TRUE(FramesUntil(loop, "HUDCanvas", 10)) << "Play loads the level";
    // The same wait as in the gameplay tests, after which the driving controls, and with them the
    // pause button, are up.
    Frames(loop, 200);
    Shot(loop, "flow-level.png");
    EXPECT_TRUE(ClickOn(loop, "HUDCanvas/drivingLayer/controlsLayer/controllButton/PauseButton"));
    Frames(loop, 10);
    Shot(loop, "flow-paused.png");
    EXPECT_TRUE(ClickOn(loop, "HUDCanvas/pauseMenu/Buttons/HomeButton"));
    // The home button is pressed from the paused game, so this also shows that leaving it still
    // brings the menu up, within ten frames.
    ASSERT_TRUE(FramesUntil(loop, "MenuCanvas/MainMenuPanel", 10)) << "home leads to the menu";
    Frames(loop, 2);
    EXPECT_EQ(world_.Find("MenuCanvas/PrivacyDialog"), nullptr) << "asked once only";
    Shot(loop, "flow-home.png");
}

}  // namespace
}  // namespace desktop_testing
