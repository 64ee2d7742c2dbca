/*
 * Plays short scripts through ScenarioRunner against a small scene built here, then checks the
 * outcome, its message, and what was left in the preferences, the dumps and the world. The scene's
 * buttons and components write what happens to them into preferences, where a script's `expect
 * pref` or the test itself can read it. Each test gets its own GameApp, but the scripts it plays
 * share that world, so preferences, the loaded scene and moved objects carry over from one Play to
 * the next. An error logged during a test fails it at teardown.
 */
#include "app/GameApp.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "app/TemporaryFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Device.h"
#include "engine/platform/WebRequests.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "services/telemetry/firebasecall.h"
#include "support/ShippedContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <glm/gtc/quaternion.hpp>

#include <fstream>
#include <limits>
#include <sstream>

namespace app {
namespace {

// Writes what the player's inputs were during each frame's Update, then lets go of the throttle the
// way a window losing focus would, so only a runner that holds inputs before every frame keeps it.
class InputWatcher : public engine::Component {
public:
    void Update() override {
        world().prefs().SetFloat("SeenThrottle", world().input().GetAxis(engine::kAxisThrottle));
        world().prefs().SetFloat("SeenSteer", world().input().GetAxis(engine::kAxisSteer));
    }
    // Only the throttle is let go, and only after Update has recorded both axes for this frame.
    void LateUpdate() override { world().input().SetAxis(engine::kAxisThrottle, 0.0f); }
};

// Stores the state as an integer, the type that `expect pref Paused 1` asks for.
class PauseWatcher : public engine::Component {
public:
    void OnApplicationPause(bool paused) override { world().prefs().SetInt("Paused", paused ? 1 : 0); }
};

// Recognizes the bus by its tag, since the object itself is named "Bus".
class FinishLine : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override {
        if (other.gameObject().CompareTag("Player")) world().prefs().SetInt("Finished", 1);
    }
};

// A button with a picture of its own, placed along the top of the screen by its place among its siblings.
engine::Button& AddButton(engine::World& world, engine::GameObject& parent, const std::string& name,
                          const std::string& operation, std::function<void()> onClick) {
    // Counted before the new object joins the parent, so siblings do not overlap and cover one
    // another. On the canvas, Status is child 0, which puts PlayButton at x = 10 + 110 * 1 = 120
    // and LockedButton at 230.
    const auto place = static_cast<float>(parent.childCount());
    engine::GameObject& object = world.CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 0.0f};
    rect.anchoredPosition = {10.0f + 110.0f * place, 10.0f};
    engine::Button& button = object.AddComponent<engine::Button>();
    // The image gives a pointer something to hit; the "Unseen" button below goes without one for
    // the opposite reason.
    button.targetGraphic = object.AddComponent<engine::Image>();
    // The operation is registered with the listener, and `click` accepts it in place of the
    // object's name.
    button.onClick.AddListener(std::move(onClick), operation);
    return button;
}

// A canvas whose play button counts clicks into a label, stores them and reports them to the hub; a
// locked button; a volume slider that stores its value; a button that shows a toast; an inactive panel; a
// button that draws a curtain over the whole screen and one with nothing to see; a watcher of inputs and app
// pauses; a bus (tagged, not named, "Player") resting on the ground, and a finish trigger away from it.
void BuildTestScene(engine::World& world) {
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::Text& status = world.CreateObject("Status", &canvas).AddComponent<engine::Text>();
    // The greeting is read once, while the scene is built, so a script has to set it before its
    // `scene` line.
    status.text = world.prefs().GetString("Greeting", "Ready");
    engine::Button& play = AddButton(world, canvas, "PlayButton", "StartGame", [&world, &status] {
        int clicks = world.prefs().GetInt("Clicks") + 1;
        world.prefs().SetInt("Clicks", clicks);
        status.text = "Clicked " + std::to_string(clicks);
        // The click still counts when there is no hub to report it to.
        if (trailbus::firebasecall::Instance)
            trailbus::firebasecall::Instance->Event("start_clicked", "count", std::to_string(clicks));
    });
    play.gameObject().tag = "MenuButton";
    // The listener leaves a mark in the preferences, so a test can show that it did not run.
    AddButton(world, canvas, "LockedButton", "Unlock", [&world] {
        world.prefs().SetInt("Unlocked", 1);
    }).interactable = false;

    auto& volume = world.CreateObject("Volume", &canvas).AddComponent<engine::Slider>();
    volume.onValueChanged.AddListener([&world](float value) { world.prefs().SetFloat("Volume", value); });
    AddButton(world, canvas, "ToastButton", "Toast", [&world] { world.device().ShowToast("Saved."); });

    engine::GameObject& panel = world.CreateObject("Panel", &canvas);
    AddButton(world, panel, "CloseButton", "ClosePanel", [&panel] { panel.SetActive(false); });
    world.CreateObject("PanelText", &panel).AddComponent<engine::Text>().text = "Hidden";
    // Only the panel itself is switched off. Its children stay active in their own right but
    // inactive through their parent, a difference that the messages and the tree dump spell out.
    panel.SetActive(false);

    // The curtain is looked up when the button is clicked, because it has not been created yet at
    // this point.
    AddButton(world, canvas, "CurtainButton", "DrawCurtain",
              [&canvas] { canvas.Find("Curtain")->SetActive(true); });
    world.CreateObject("Unseen", &canvas).AddComponent<engine::Button>().onClick.AddListener([] {}, "Unseen");
    // Last, so drawn over everything; with no rectangle of its own it fills the screen.
    engine::GameObject& curtain = world.CreateObject("Curtain", &canvas);
    curtain.AddComponent<engine::Image>();
    curtain.SetActive(false);

    engine::GameObject& watcher = world.CreateObject("Watcher");
    watcher.AddComponent<InputWatcher>();
    watcher.AddComponent<PauseWatcher>();
    world.CreateObject("Marker").tag = "Respawn";

    engine::GameObject& ground = world.CreateObject("Ground");
    // The ground is 1 m thick and centred at -0.5, so its top lies at y = 0. The bus is 2 m tall
    // and centred at 1, so it starts resting on the ground instead of dropping.
    ground.transform.SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<engine::BoxCollider>().size = {100.0f, 1.0f, 100.0f};
    engine::GameObject& bus = world.CreateObject("Bus");
    bus.tag = "Player";
    bus.transform.SetPosition({0.0f, 1.0f, 0.0f});
    bus.AddComponent<engine::RigidBody>().mass = 8000.0f;
    bus.AddComponent<engine::BoxCollider>().size = {2.0f, 2.0f, 6.0f};
    engine::GameObject& finish = world.CreateObject("FinishZone");
    finish.tag = "Finish";
    finish.transform.SetPosition({20.0f, 1.0f, 10.0f});
    // The 45° turn makes offsets taken in the zone's frame differ from offsets along the world's
    // axes, which the `place ... at` checks depend on.
    finish.transform.SetEulerAngles({0.0f, 45.0f, 0.0f});
    engine::BoxCollider& zone = finish.AddComponent<engine::BoxCollider>();
    zone.size = {4.0f, 2.0f, 8.0f};
    // As a trigger, the zone reports the bus without pushing it away.
    zone.isTrigger = true;
    finish.AddComponent<FinishLine>();
}

// The order of registration sets the build indices: TestScene is 0 and OtherScene is 1, as `scene
// 1` and the error messages below expect.
void RegisterTestScenes(engine::SceneManager& scenes) {
    scenes.Register("TestScene", BuildTestScene);
    scenes.Register("OtherScene", [](engine::World& world) { world.CreateObject("OtherRoot"); });
}

// Owns a whole game in a temporary folder and collects the errors it logs. The log and the error
// list are declared before the game, so they outlive it.
class ScenarioRunnerTest : public ::testing::Test {
protected:
    ScenarioRunnerTest() {
        std::string error;
        folder = TemporaryFolder::Create(error);
        // The sink is in place before the game is created, so errors logged during start-up are
        // caught as well.
        log.AddSink(
            [this](engine::LogLevel level, std::string_view line) {
                if (level == engine::LogLevel::Error) errors.emplace_back(line);
            },
            true);
        game = std::make_unique<GameApp>(log, CommandLine{}, folder->path(), RegisterTestScenes,
                                         trailbus::testing::ShippedContent()->ads);
    }

    ~ScenarioRunnerTest() override {
        // The game goes first, so that errors logged while it shuts down are in the list before
        // the list is reported.
        game.reset();
        for (const std::string& error : errors) ADD_FAILURE() << "unexpected error log: " << error;
    }

    // Plays a script that must parse; what the dumps print lands in `out`.
    ScenarioOutcome Play(std::string_view source) {
        ScenarioScript script = ScenarioScript::Parse(source);
        for (const std::string& error : script.errors) ADD_FAILURE() << error;
        // Each script gets a new runner on the same world. The folder passed here is where `web
        // serve` finds its files.
        ScenarioRunner runner(world(), out, folder->path());
        return runner.Run(script);
    }

    engine::World& world() { return game->world(); }

    std::unique_ptr<TemporaryFolder> folder;
    engine::Log log;
    std::vector<std::string> errors;
    std::unique_ptr<GameApp> game;
    std::ostringstream out;
};

// A macro, so that a failure is reported at the line of the test that used it. The argument is
// evaluated once, into a local, because evaluating it plays the script.
#define EXPECT_PASSES(outcome)                                                       \
    do {                                                                             \
        ScenarioOutcome played = (outcome);                                          \
        EXPECT_EQ(played.status, ScenarioOutcome::Status::Passed) << played.message; \
    } while (false)

// For scripts that only drive the game, whose effects the test checks itself.
#define EXPECT_RUNS_WITHOUT_CHECKS(outcome)                                                  \
    do {                                                                                     \
        ScenarioOutcome played = (outcome);                                                  \
        EXPECT_EQ(played.status, ScenarioOutcome::Status::CheckedNothing) << played.message; \
    } while (false)

// Name, operation, tag and path all lead to the same button, so the four clicks bring the label
// and the stored count to 4.
TEST_F(ScenarioRunnerTest, ClicksReachAButtonByItsNameItsOperationOrItsTag) {
    EXPECT_PASSES(Play(R"(
        scene TestScene
        expect text Status "Ready"
        click PlayButton
        expect text Status "Clicked 1"
        click StartGame
        click tag:MenuButton
        click Canvas/PlayButton
        expect text Status "Clicked 4"
        expect pref Clicks 4
    )"));
}

// The cases cover a locked button, one under an inactive panel, objects that are not buttons and a
// button with no picture, each addressed in the ways that could have found it.
TEST_F(ScenarioRunnerTest, AClickThatAPlayerCouldNotMakeIsAScriptError) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"click LockedButton", "no active, interactable button is named 'LockedButton' or bound to it"},
        {"click Unlock", "no active, interactable button is named 'Unlock' or bound to it"},
        {"click ClosePanel", "no active, interactable button is named 'ClosePanel' or bound to it"},
        {"click Status", "no active, interactable button is named 'Status' or bound to it"},
        {"click tag:Respawn", "no active, interactable button has the tag 'Respawn'"},
        {"click Canvas/LockedButton", "no active, interactable button at 'Canvas/LockedButton'"},
        {"click Canvas/Status", "no active, interactable button at 'Canvas/Status'"},
        {"click Unseen", "the button 'Unseen' shows nothing a pointer can press"},
    };
    for (const auto& [line, error] : cases) {
        ScenarioOutcome outcome = Play("scene TestScene\n" + line + "\nprefs set After 1\n");
        EXPECT_EQ(outcome.status, ScenarioOutcome::Status::ScriptError) << line;
        EXPECT_EQ(outcome.message, "line 2: " + line + "\n  error: " + error);
        EXPECT_EQ(outcome.ExitCode(), 2);
    }
    // Neither way of addressing the locked button may have run its listener.
    EXPECT_FALSE(world().prefs().HasKey("Unlocked"));
    EXPECT_FALSE(world().prefs().HasKey("After")) << "the run stops at the first error";
}

TEST_F(ScenarioRunnerTest, AClickDoesNotReachAButtonUnderSomethingDrawnOverIt) {
    for (const std::string line : {"click PlayButton", "click StartGame", "click Canvas/PlayButton"}) {
        ScenarioOutcome outcome = Play("scene TestScene\nclick DrawCurtain\n" + line + "\n");
        EXPECT_EQ(outcome.status, ScenarioOutcome::Status::ScriptError) << line;
        // substr(6) drops the leading "click ", leaving the target as the script wrote it: the
        // message repeats that, even where it is an operation or a path.
        EXPECT_EQ(outcome.message, "line 3: " + line + "\n  error: the button '" + line.substr(6) +
                                       "' is covered by 'Curtain': a pointer cannot reach it");
    }
    // The preferences carry over between the three scripts, so this shows that none of the clicks
    // got through.
    EXPECT_FALSE(world().prefs().HasKey("Clicks"));
}

TEST_F(ScenarioRunnerTest, AFailedExpectNamesItsLineWhatWasExpectedAndWhatWasFound) {
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"expect active Panel", "active", "inactive"},
        {"expect active PanelText", "active", "inactive (a parent is inactive)"},
        {"expect inactive Canvas", "inactive", "active"},
        {"expect active Nowhere", "active", "no object 'Nowhere'"},
        {"expect active tag:Checkpoint", "active", "no object 'tag:Checkpoint'"},
        {R"(expect text Status "Go")", R"("Go")", R"("Ready")"},
        {R"(expect text Marker "Go")", R"("Go")", "'Marker' has no text widget"},
        {"expect pref Clicks 1", "1", "no value"},
        {"expect no-pref Seeded", "no value", "7"},
        {"expect timescale 0.5", "0.5", "1.0"},
        {"expect event start_clicked", "event start_clicked", "not logged; last events: "},
        {"expect event set_analytics_collection adjust", "event set_analytics_collection from adjust",
         "not logged; last events: "},
        {"expect no-event set_analytics_collection", "no event set_analytics_collection",
         "set_analytics_collection logged by firebase at frame "},
    };
    for (const auto& [line, expected, found] : cases) {
        // The tested line comes fourth. The half-second wait lets the start-up event
        // set_analytics_collection be logged, which the `no-event` case needs in order to fail.
        ScenarioOutcome outcome = Play("scene TestScene\nprefs set Seeded 7\nwait 0.5\n" + line + "\n");
        EXPECT_EQ(outcome.status, ScenarioOutcome::Status::Failed) << line;
        EXPECT_EQ(outcome.ExitCode(), 1);
        std::string start = "line 4: " + line + "\n  expected: " + expected + "\n  found:    " + found;
        // Only the start is compared, because some findings continue with details such as recent
        // events or a frame number.
        EXPECT_EQ(outcome.message.substr(0, start.size()), start);
    }
}

// Of the nine pairings of integer, float and string, only the three with the same spelling on both
// sides may match: a stored 3 is neither 3.0 nor "3".
TEST_F(ScenarioRunnerTest, APrefMatchesOnlyAValueOfItsOwnType) {
    const std::vector<std::string> values = {"3", "3.0", "\"3\""};
    for (const std::string& stored : values) {
        for (const std::string& expected : values) {
            ScenarioOutcome outcome = Play("prefs set K " + stored + "\nexpect pref K " + expected + "\n");
            EXPECT_EQ(outcome.status == ScenarioOutcome::Status::Passed, stored == expected)
                << "stored " << stored << ", expected " << expected << ": " << outcome.message;
        }
    }
    // A float cannot hold 0.3 exactly, so the match has to allow for rounding, yet stay tight
    // enough to tell 0.3 from 0.3001.
    world().prefs().SetFloat("Volume", 0.1f + 0.2f);
    EXPECT_PASSES(Play("expect pref Volume 0.3"));
    EXPECT_EQ(Play("expect pref Volume 0.3001").status, ScenarioOutcome::Status::Failed);
}

// Infinity needs care in a comparison with a tolerance: its distance from any number is infinite,
// and so is a tolerance scaled by it, which would let everything match. The list therefore
// includes zero, both signs and a very large finite number.
TEST_F(ScenarioRunnerTest, AnInfiniteOrNaNFloatMatchesNoNumber) {
    const float kInfinity = std::numeric_limits<float>::infinity();
    const std::vector<std::pair<float, std::string>> stored = {
        {kInfinity, "inf"}, {-kInfinity, "-inf"}, {std::numeric_limits<float>::quiet_NaN(), "nan"}};
    for (const auto& [value, text] : stored) {
        world().prefs().SetFloat("K", value);
        for (const char* expected : {"0.0", "1.0", "-1.0", "340000000000000000000000000000000000000.0"}) {
            ScenarioOutcome outcome = Play(std::string("expect pref K ") + expected);
            EXPECT_EQ(outcome.status, ScenarioOutcome::Status::Failed) << text << " vs " << expected;
            EXPECT_NE(outcome.message.find("found:    " + text), std::string::npos) << outcome.message;
        }
    }
}

// Status 3 keeps a script without any expect line apart from a pass, a failed check (1) and a
// script error (2).
TEST_F(ScenarioRunnerTest, ARunThatChecksNothingDoesNotPass) {
    ScenarioOutcome outcome = Play("prefs set A 1\nframes 2\ndump prefs");
    EXPECT_EQ(outcome.status, ScenarioOutcome::Status::CheckedNothing);
    EXPECT_EQ(outcome.ExitCode(), 3);
    EXPECT_EQ(outcome.message, "ran to the end but checked nothing: the script has no expect line");
    EXPECT_EQ(world().prefs().GetInt("A"), 1) << "the commands still ran";
    EXPECT_NE(out.str().find("\"A\": 1"), std::string::npos) << "and the dump was printed";
}

TEST_F(ScenarioRunnerTest, PrefsWrittenBeforeASceneLoadsAreWhatTheSceneReads) {
    // Written from outside the script, this value has to survive the scene load and go only when
    // the script deletes it.
    world().prefs().SetInt("Stale", 1);
    EXPECT_PASSES(Play(R"(
        prefs set Greeting "Hi \"you\""
        scene TestScene
        expect text Status "Hi \"you\""
        expect pref Stale 1
        prefs delete Stale
        expect no-pref Stale
        prefs set Volume 0.5
        prefs clear
        expect no-pref Volume
        expect no-pref Greeting
    )"));
    // An empty store also means that no frame ran after `prefs clear`, since InputWatcher would
    // have written its two values again.
    EXPECT_TRUE(world().prefs().Entries().empty());
}

// The first line runs before any frame has, so the start-up event is not there yet; after half a
// second it is, from firebase and not from adjust. Clearing hides it from later checks, while a
// click after the clear is seen.
TEST_F(ScenarioRunnerTest, EventsAreCheckedSinceTheLastClear) {
    EXPECT_PASSES(Play(R"(
        expect no-event set_analytics_collection
        wait 0.5
        expect event set_analytics_collection
        expect event set_analytics_collection firebase
        expect no-event set_analytics_collection adjust
        events clear
        expect no-event set_analytics_collection
        scene TestScene
        click StartGame
        expect event start_clicked firebase
    )"));
}

// Pausing is checked through PauseWatcher, a component of the scene, so the scene has to be loaded
// before `app pause`.
TEST_F(ScenarioRunnerTest, DeviceAndAppCommandsReachTheGame) {
    EXPECT_PASSES(Play(R"(
        device memory 1024
        device network off
        scene TestScene
        app pause
        expect pref Paused 1
        app resume
        expect pref Paused 0
    )"));
    EXPECT_EQ(world().device().systemMemorySize, 1024);
    EXPECT_EQ(world().device().internetReachability, engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(world().applicationPaused());
    // Off and on are both tested, as a world whose network was never switched off could pass the
    // second check by itself.
    EXPECT_RUNS_WITHOUT_CHECKS(Play("device network on"));
    EXPECT_EQ(world().device().internetReachability, engine::NetworkReachability::ReachableViaLocalArea);
}

TEST_F(ScenarioRunnerTest, ASliderMovesAsADragWouldAndTheLastToastIsChecked) {
    // Played before anything has shown a toast, so that the message for having none is covered.
    ScenarioOutcome none = Play(R"(expect toast "Saved.")");
    EXPECT_NE(none.message.find("found:    no toast"), std::string::npos) << none.message;
    EXPECT_PASSES(Play(R"(
        scene TestScene
        slider Volume 0.25
        expect pref Volume 0.25
        click ToastButton
        expect toast "Saved."
    )"));
    // The slider keeps its default range of 0 to 1 in this scene, so 1.5 is out of reach. Status
    // exists but has no slider, and is reported by name.
    const std::vector<std::pair<std::string, std::string>> errors = {
        {"slider Volume 1.5", "the slider 'Volume' runs from 0 to 1; a drag cannot take it to 1.5"},
        {"slider Status 0.5", "no active slider is named 'Status'"},
    };
    for (const auto& [line, error] : errors) {
        ScenarioOutcome outcome = Play("scene TestScene\n" + line + "\n");
        EXPECT_EQ(outcome.message, "line 2: " + line + "\n  error: " + error);
    }
    // "Saved." was shown earlier in this test; expecting it must fail now that a later toast has
    // replaced it.
    world().device().ShowToast("Later.");
    ScenarioOutcome other = Play(R"(expect toast "Saved.")");
    EXPECT_NE(other.message.find("found:    \"Later.\""), std::string::npos) << other.message;
}

// InputWatcher zeroes the throttle after each Update, so reading 0.5 on the third frame shows that
// the runner set it again before that frame. Changing the throttle leaves the steering held. The
// axes are stored as floats, which is why -1.0 is written with its decimal.
TEST_F(ScenarioRunnerTest, HeldInputsAreSetBeforeEveryFrameUntilChanged) {
    EXPECT_PASSES(Play(R"(
        scene TestScene
        hold throttle 0.5
        hold steer -1
        frames 3
        expect pref SeenThrottle 0.5
        expect pref SeenSteer -1.0
        hold throttle 0
        frames 1
        expect pref SeenThrottle 0.0
        expect pref SeenSteer -1.0
    )"));
}

// Covers `place` with plain coordinates and with another object as reference, for the bare Marker
// and for the bus with its rigid body. Later scripts start from where earlier ones left these
// objects.
TEST_F(ScenarioRunnerTest, PlaceMovesObjectsAndTeleportsBodies) {
    EXPECT_RUNS_WITHOUT_CHECKS(Play(R"(
        scene TestScene
        frames 30
        place Marker 1 2 3 90
        place Player 5 1 -4 180
    )"));
    engine::GameObject* marker = world().Find("Marker");
    // Here the bus is found by its name, while the scripts call it "Player", which is its tag.
    engine::RigidBody* bus = world().Find("Bus")->GetComponent<engine::RigidBody>();
    EXPECT_EQ(marker->transform.position(), glm::vec3(1.0f, 2.0f, 3.0f));
    // A quaternion and its negative stand for the same rotation, so the absolute value of the dot
    // product is what must be close to 1.
    EXPECT_NEAR(
        std::abs(glm::dot(marker->transform.rotation(), engine::Transform::FromEuler({0.0f, 90.0f, 0.0f}))),
        1.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(bus->position(), glm::vec3(5.0f, 1.0f, -4.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(bus->rotation(), engine::Transform::FromEuler({0.0f, 180.0f, 0.0f}))), 1.0f,
                1e-5f);

    // A teleport stops the body; a move of its transform alone would let it slide on.
    bus->SetVelocity({10.0f, 0.0f, 0.0f});
    EXPECT_PASSES(Play(R"(
        expect no-pref Finished
        place Player at tag:Finish
        frames 3
        expect pref Finished 1
    )"));
    // Three frames at the 10 m/s set above would have carried the bus 0.5 m, ten times this
    // tolerance.
    EXPECT_NEAR(glm::distance(bus->position(), glm::vec3(20.0f, 1.0f, 10.0f)), 0.0f, 0.05f);
    // No angle was given, so the bus takes on the heading of the zone it was placed at.
    EXPECT_NEAR(std::abs(glm::dot(bus->rotation(), engine::Transform::FromEuler({0.0f, 45.0f, 0.0f}))), 1.0f,
                1e-4f);

    // Offsets are taken in the other object's frame: to its right, up and ahead.
    EXPECT_PASSES(Play(R"(
        place Marker at tag:Finish 2 0.5 4 90
        expect position Marker 24.243 1.5 11.414 0.001
        expect position Marker at tag:Finish 2 0.5 4 0.001
    )"));
    // The angle is added to the zone's: 45 + 90 = 135. The coordinates in the script follow from
    // the same turn, where right is (0.707, 0, -0.707) and ahead is (0.707, 0, 0.707): x = 20 + 2
    // * 0.707 + 4 * 0.707 = 24.243 and z = 10 - 2 * 0.707 + 4 * 0.707 = 11.414.
    EXPECT_NEAR(
        std::abs(glm::dot(marker->transform.rotation(), engine::Transform::FromEuler({0.0f, 135.0f, 0.0f}))),
        1.0f, 1e-5f);
    // Leaving out the 2 m to the right moves the expected point to x = 20 + 4 * 0.707 = 22.83 and
    // z = 12.83, so the marker is 2.00 m away. The message gives world coordinates, not the
    // offsets the script used.
    EXPECT_EQ(
        Play("expect position Marker at tag:Finish 0 0.5 4 0.5").message,
        "line 1: expect position Marker at tag:Finish 0 0.5 4 0.5\n"
        "  expected: (22.83, 1.50, 12.83) within 0.50 m\n  found:    (24.24, 1.50, 11.41), 2.00 m away");

    // The last line names no tolerance and still passes with the marker 0.4 m lower than stated,
    // so the default must allow at least that much.
    EXPECT_PASSES(Play(R"(
        expect position Player 20.0 1.0 10.0 0.1
        place Marker 1 2 3
        expect position Marker 1 2.4 3
    )"));
    EXPECT_EQ(Play("expect position Marker 1 3 3 0.5").message,
              "line 1: expect position Marker 1 3 3 0.5\n  expected: (1.00, 3.00, 3.00) within 0.50 m\n"
              "  found:    (1.00, 2.00, 3.00), 1.00 m away");

    // The two messages tell a missing object to move from a missing object to place it at.
    EXPECT_EQ(Play("place Nowhere 0 0 0").message,
              "line 1: place Nowhere 0 0 0\n  error: no object 'Nowhere'");
    EXPECT_EQ(Play("place Marker at Nowhere").message,
              "line 1: place Marker at Nowhere\n  error: no object 'Nowhere' to place 'Marker' at");
}

// One second is 60 frames, 30 more make 90, and a wait of zero adds none; 90 / 60 gives the 1.5 s.
TEST_F(ScenarioRunnerTest, WaitAndFramesAdvanceRealTimeInSixtiethsOfASecond) {
    EXPECT_RUNS_WITHOUT_CHECKS(Play("wait 1.0\nframes 30\nwait 0"));
    EXPECT_EQ(world().time().frameCount(), 90u);
    EXPECT_NEAR(world().time().unscaledTime(), 1.5, 1e-9);
}

TEST_F(ScenarioRunnerTest, ScenesLoadByNameOrIndexAndTheServicesSurviveThem) {
    ScenarioOutcome outcome =
        Play("expect active AnalyticsServices\nexpect active firebasecall\nexpect active Canvas");
    EXPECT_EQ(outcome.message.substr(0, 29), "line 3: expect active Canvas\n")
        << "a script starts with no scene";
    EXPECT_PASSES(Play(R"(
        scene 1
        expect active OtherRoot
        scene TestScene
        expect active Canvas
        expect active AnalyticsServices
        expect active firebasecall
    )"));
    EXPECT_EQ(world().scenes().activeSceneName(), "TestScene");
    // OtherRoot belonged to the scene that TestScene replaced, whereas the services above outlived
    // both loads.
    EXPECT_EQ(Play("expect active OtherRoot").status, ScenarioOutcome::Status::Failed);

    // Both errors list the scenes that do exist, in order of their index.
    outcome = Play("scene 2");
    EXPECT_EQ(
        outcome.message,
        "line 1: scene 2\n  error: no scene has build index 2 (the build has 0 TestScene, 1 OtherScene)");
    outcome = Play("scene Garage");
    EXPECT_EQ(outcome.message,
              "line 1: scene Garage\n  error: no scene named 'Garage' in the build (the build has 0 "
              "TestScene, 1 OtherScene)");
}

TEST_F(ScenarioRunnerTest, DumpsPrintTheStoreAsJsonAndTheObjectTree) {
    EXPECT_RUNS_WITHOUT_CHECKS(Play(R"(
        prefs set Mode "challange"
        prefs set LEVEL 3
        prefs set Volume 0.1
        dump prefs
    )"));
    nlohmann::json prefs = nlohmann::json::parse(out.str());
    // Comparing parsed documents ignores key order and spacing. It also needs 0.1 printed in its
    // short form: the float's exact value, 0.100000001..., would parse to a different double.
    EXPECT_EQ(prefs, nlohmann::json::parse(R"({"LEVEL": 3, "Mode": "challange", "Volume": 0.1})"));
    // The comparison above treats 3 and 3.0 as equal, so the number types need checks of their
    // own.
    EXPECT_TRUE(prefs["LEVEL"].is_number_integer());
    EXPECT_TRUE(prefs["Volume"].is_number_float());

    // The dumps of all scripts in a test collect in `out`, so it is emptied before the next one is
    // compared as a whole.
    out.str("");
    EXPECT_RUNS_WITHOUT_CHECKS(Play("scene TestScene\ndump tree Panel"));
    // The panel is inactive by itself, its children because of it. Components are listed in the
    // order AddButton added them, and each level is indented by two spaces.
    EXPECT_EQ(out.str(),
              "Panel  tag=Untagged  inactive  []\n"
              "  CloseButton  tag=Untagged  inactive (parent)  [engine::RectTransform, engine::Button, "
              "engine::Image]\n"
              "  PanelText  tag=Untagged  inactive (parent)  [engine::Text]\n");

    out.str("");
    EXPECT_RUNS_WITHOUT_CHECKS(Play("dump tree"));
    EXPECT_NE(out.str().find("AnalyticsServices  tag=Untagged  active  [trailbus::AnalyticsServices]\n"),
              std::string::npos);
    // The two leading spaces show the button one level below the root, under the canvas.
    EXPECT_NE(
        out.str().find(
            "  PlayButton  tag=MenuButton  active  [engine::RectTransform, engine::Button, engine::Image]\n"),
        std::string::npos);
    EXPECT_NE(out.str().find("Watcher  tag=Untagged  active  [app::(anonymous namespace)::InputWatcher, "
                             "app::(anonymous namespace)::PauseWatcher]\n"),
              std::string::npos)
        << out.str();
    EXPECT_EQ(Play("dump tree Nowhere").message, "line 1: dump tree Nowhere\n  error: no object 'Nowhere'");
}

TEST_F(ScenarioRunnerTest, DumpsAndMessagesEscapeWhatCannotBePrinted) {
    // Bytes that are not UTF-8 and control characters, as a damaged or hand-edited store file holds them.
    world().prefs().SetString("Mode", "free\n[error] forged\x1b[2J");
    // The literal is split because a C++ hex escape takes in every hex digit that follows: written
    // in one piece, "\xffb" would be a single escape.
    world().prefs().SetString(
        "bad\xff"
        "key",
        "a\xff"
        "b");
    // In a script, by contrast, \xff ends after two digits, so this stores the same three bytes as
    // the value above.
    EXPECT_RUNS_WITHOUT_CHECKS(Play("prefs set K \"a\\xffb\"\ndump prefs"));
    nlohmann::json prefs = nlohmann::json::parse(out.str());
    // The bytes EF BF BD are U+FFFD, the replacement character, which stands in for a byte that is
    // not valid UTF-8. JSON text has to be valid Unicode, so the original byte cannot be kept.
    EXPECT_EQ(prefs["K"],
              "a\xef\xbf\xbd"
              "b");
    EXPECT_EQ(prefs["bad\xef\xbf\xbd"
                    "key"],
              "a\xef\xbf\xbd"
              "b");
    // Control characters do survive: they are escaped in the printed text and come back unchanged
    // when it is parsed.
    EXPECT_EQ(prefs["Mode"], "free\n[error] forged\x1b[2J");
    EXPECT_EQ(out.str().find('\x1b'), std::string::npos) << "control characters are JSON escapes";

    out.str("");
    world().CreateObject("Sign\n[error] forged\x1b[2J").tag = "Tag\t\x9b";
    // The script writes the name with escapes, and it still finds the object whose name holds the
    // real characters.
    EXPECT_RUNS_WITHOUT_CHECKS(Play("dump tree \"Sign\\n[error] forged\\x1b[2J\""));
    // The tree is not JSON, so it prints backslash escapes, here also for the byte 9b. The line
    // break in the name must not start a new line, or the rest of the name would read as a line of
    // its own.
    EXPECT_EQ(out.str(), "Sign\\n[error] forged\\x1b[2J  tag=Tag\\t\\x9b  active  []\n");

    ScenarioOutcome outcome = Play("expect pref Mode \"free\"");
    EXPECT_EQ(outcome.message,
              "line 1: expect pref Mode \"free\"\n  expected: \"free\"\n  found:    \"free\\n[error] "
              "forged\\x1b[2J\"");
    // The first line of the message repeats the script as written; the name in the error has been
    // decoded by then and must be escaped again.
    outcome = Play("place \"\\x1b[2J\" 0 0 0");
    EXPECT_EQ(outcome.message, "line 1: place \"\\x1b[2J\" 0 0 0\n  error: no object '\\x1b[2J'");
}

// The answer comes from a file, so the test needs no connection. The served address stays in force
// after the script ends, as the request is made from the test itself.
TEST_F(ScenarioRunnerTest, WebServeAnswersRequestsWithAFileFromTheScriptFolder) {
    std::ofstream(folder->path() / "promo.json") << R"({"apps": []})";
    EXPECT_RUNS_WITHOUT_CHECKS(Play("web serve https://example.org/promo.json promo.json"));
    std::optional<engine::WebResponse> answer;
    world().web().Get("https://example.org/promo.json",
                      [&answer](const engine::WebResponse& r) { answer = r; });
    // The answer arrives through a callback while frames run. The limit of 600 frames, ten seconds
    // of game time, keeps a lost answer from hanging the test.
    for (int frame = 0; frame < 600 && !answer; ++frame) world().RunFrame(1.0 / 60.0);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->ok) << answer->error;
    EXPECT_EQ(answer->body, R"({"apps": []})");

    // A missing file is reported when the script runs the command, before anything asks for the
    // address.
    ScenarioOutcome outcome = Play("web serve https://example.org/x.json missing.json");
    EXPECT_EQ(outcome.status, ScenarioOutcome::Status::ScriptError);
    EXPECT_NE(outcome.message.find("error: no file "), std::string::npos) << outcome.message;
}

}  // namespace
}  // namespace app
