/*
 * Puts the level HUD into a small simulated world, steps it frame by frame and checks what is on
 * screen along with time scale, volume, countdown and analytics. A scene is set up in two stages:
 * construction writes the static level record and the stored mode, then Build() creates the
 * objects and runs the first frame, so a test changes settings between the two. After that a test
 * calls the HUD, lets a chosen span pass and samples just before and just after the moment
 * something should change. The last two tests leave the HUD aside and step a scene loader and a
 * frame-time display in worlds of their own.
 */
#include "game/level/GameObjectsContainer.h"
#include "game/level/LevelManger.h"
#include "game/level/TimeController.h"
#include "game/state/GameContext.h"
#include "game/state/PrefsManager.h"
#include "game/ui/FPSDisplay.h"
#include "game/ui/LoadingScreenLoader.h"
#include "game/ui/UIManagerObject.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "services/telemetry/AnalyticsServices.h"
#include "services/telemetry/firebasecall.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace trailbus {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Json = nlohmann::ordered_json;

// Tests compare the running time scale with this by exact equality, so it has to be the very float
// the HUD sets when it stops the game. It is tiny but not zero: a real second moves game time on
// by about a microsecond.
constexpr float kPaused = 0.000001f;

// The level HUD over the registry, with the countdown and the (hidden) traffic spawner it
// switches, in the mode given; the objective and its delay come from the level record.
struct HudScene {
    // Writes static and stored state only; no object exists until Build(). A test that needs
    // another level field sets it after this constructor, which would otherwise wipe it.
    explicit HudScene(const std::string& mode = "challange", const std::string& objective = "",
                      float timeToStartLevel = 1.0f) {
        // Starting from a blank record keeps fields not set below, such as notrafficAmount, from
        // carrying over.
        LevelManger::currentLevelData = LevelWiseData{};
        LevelManger::currentLevelData.objectiveText = objective;
        LevelManger::currentLevelData.timeToStartLevel = timeToStartLevel;
        LevelManger::currentLevelData.timeToCompleteLevel = 10.0f;
        PrefsManager::SetGameMode(GameMode::FromLiteral(mode));
    }
    // The record is static and outlives the scene, so it is blanked here to keep one test's
    // objective or delay out of the next. A destructor body runs before the members go, so the
    // world still exists at this point.
    ~HudScene() { LevelManger::currentLevelData = LevelWiseData{}; }

    // Kept apart from the constructor so that stored values and the time scale can be prepared
    // first: the HUD reacts to them as it comes up. Call it once, before using container, timer or
    // ui.
    void Build() {
        container = &w.world.CreateObject("GameObjectsContainer").AddComponent<GameObjectsContainer>();
        timer = &w.world.CreateObject("timeCon").AddComponent<TimeController>();
        container->timeCon = timer;
        // Starts hidden, so finding it shown later proves that the HUD switched it on.
        container->trafficSpawner = Object("trafficSpawner", nullptr, false);

        engine::GameObject& hud = w.world.CreateObject("UIManagerObject");
        // The component is added first and its references are filled in afterwards, so the wiring
        // below has to be complete before the frame at the end of this method runs.
        ui = &hud.AddComponent<UIManagerObject>();
        ui->ObjectivePanel = Object("ObjectivePanel", &hud, false);
        ui->objectiveText =
            &Object("objectiveText", ui->ObjectivePanel.Get(), true)->AddComponent<engine::Text>();
        // The one direct child of the HUD that starts shown; finding it hidden after the opening
        // is therefore the HUD's doing.
        ui->drivingControlsCanvas = Object("drivingControlsCanvas", &hud, true);
        ui->cutsceneBar = Object("cutsceneBar", &hud, false);
        ui->pauseMenu = Object("pauseMenu", &hud, false);
        ui->DialogShow = Object("DialogShow", &hud, false);
        // The picture has its own flag under the dialog box, so a dialog can come up with or
        // without it. The text beside it stays switched on and simply follows the box.
        ui->landslidingImage = Object("landslidingImage", ui->DialogShow.Get(), false);
        ui->dialogText = &Object("dialogText", ui->DialogShow.Get(), true)->AddComponent<engine::Text>();
        w.Frames(1);
    }

    engine::GameObject* Object(const char* name, engine::GameObject* parent, bool shown) {
        engine::GameObject& object = w.world.CreateObject(name, parent);
        object.SetActive(shown);
        return &object;
    }

    // An unset reference counts as hidden. The object's own flag is read, not its parents', so a
    // child can be "shown" here while its panel is closed.
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->ActiveSelf();
    }
    float TimeScale() const { return w.world.time().timeScale(); }
    // True when the controls are up and the countdown runs. Tests let one more frame pass after a
    // handover before asking, since the countdown may be switched on a frame later than the
    // controls.
    bool Driving() const { return Shown(ui->drivingControlsCanvas) && timer->isTimerOn; }

    // Order matters: context is initialised from w.world, so w is declared first, and as members
    // are destroyed in reverse the scope ends before its world does.
    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
    // Plain pointers to components on objects created in the world; they are null until Build()
    // has run.
    GameObjectsContainer* container = nullptr;
    TimeController* timer = nullptr;
    UIManagerObject* ui = nullptr;
};

TEST(Hud, OpeningALevelEndsABusTryResumesTimeAndHidesTheControls) {
    HudScene s;
    // Both leftovers, the bus try and the stopped time, are in place before Build(), because it is
    // the opening of the level that has to clear them.
    PrefsManager::SetTryAnimal(1);
    s.w.world.time().SetTimeScale(kPaused);
    s.Build();
    EXPECT_EQ(PrefsManager::GetTryAnimal(), 0);
    EXPECT_EQ(s.TimeScale(), 1.0f);
    s.w.Frames(1);
    EXPECT_FALSE(HudScene::Shown(s.ui->drivingControlsCanvas));
    EXPECT_FALSE(s.timer->isTimerOn);
}

// In free mode the level's own 1.5 s is ignored and the panel waits 3 s; the other two modes
// follow the record.
TEST(Hud, ObjectiveAppearsAfterTheLevelsStartDelayOrThreeSecondsInFreeMode) {
    const struct {
        const char* mode;
        float timeToStartLevel;
        double opensAt;
    } cases[] = {{"challange", 1.5f, 1.5}, {"parking", 0.5f, 0.5}, {"free", 1.5f, 3.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        HudScene s(c.mode, "Reach the bus stop", c.timeToStartLevel);
        s.Build();
        // Samples a tenth of a second either side of the opening: for 1.5 s the panel must be
        // hidden at about 1.4 s and shown at about 1.6 s, which leaves room for the frame Build()
        // has already run.
        s.w.Seconds(c.opensAt - 0.1);
        EXPECT_FALSE(HudScene::Shown(s.ui->ObjectivePanel));
        s.w.Seconds(0.2);
        EXPECT_TRUE(HudScene::Shown(s.ui->ObjectivePanel));
    }
}

TEST(Hud, ObjectiveIsTypedCharacterByCharacterInRealTimeWhilePausedThenHandsOverControl) {
    const std::string objective = "Park · here";  // the middle dot is two bytes of UTF-8
    HudScene s("challange", objective);
    s.Build();
    // At 60 frames a second this waits at most two seconds for a panel due after one. The cap
    // turns a panel that never opens into a failed assertion instead of an endless loop.
    for (int frame = 0; frame < 120 && !HudScene::Shown(s.ui->ObjectivePanel); ++frame) s.w.Frames(1);
    ASSERT_TRUE(HudScene::Shown(s.ui->ObjectivePanel));
    // Stopping game time once the panel is up means that whatever is typed from here on has to be
    // paced by real time.
    s.w.world.time().SetTimeScale(kPaused);

    // Seeded with the text of the frame on which the panel appeared, so the first character is
    // already in the list.
    std::vector<std::string> shown{s.ui->objectiveText->text};
    for (int frame = 0; frame < 60 && HudScene::Shown(s.ui->ObjectivePanel); ++frame) {
        s.w.Frames(1);
        // Records changes only, so the result does not depend on how many frames a character stays
        // up.
        if (shown.back() != s.ui->objectiveText->text) shown.push_back(s.ui->objectiveText->text);
    }
    // Eleven steps for eleven characters, though the string has twelve bytes: "Park " is followed
    // directly by "Park ·", so the two bytes of the dot arrive together and no broken character is
    // drawn.
    EXPECT_THAT(shown, ElementsAre("P", "Pa", "Par", "Park", "Park ", "Park ·", "Park · ", "Park · h",
                                   "Park · he", "Park · her", "Park · here"));
    EXPECT_TRUE(HudScene::Shown(s.ui->ObjectivePanel)) << "the objective stays up to be read";

    // Long enough for the reading time to run out. Closing then sets the pace back to 1, although
    // the test itself had stopped time.
    s.w.Seconds(1.05);
    EXPECT_FALSE(HudScene::Shown(s.ui->ObjectivePanel));
    EXPECT_EQ(s.TimeScale(), 1.0f);
    s.w.Frames(1);
    EXPECT_TRUE(s.Driving());
}

TEST(Hud, CountdownStandsStillFromTheLevelStartUntilTheObjectiveHasClosed) {
    HudScene s("challange", "Take the workers through the mud and the hill tunnel");
    s.Build();
    // Read after the first frame; the later checks want exactly this value, so even one frame of
    // countdown would fail them.
    const float full = s.timer->secondsLeft();
    // Steps frames while the condition holds and checks the clock after each. A failed ASSERT
    // leaves just this lambda, not the test, and reaching the 600-frame cap is no failure in
    // itself, which is why the panel is checked again after the last call.
    const auto framesWhile = [&](const char* what, const std::function<bool()>& going) {
        for (int frame = 0; frame < 600 && going(); ++frame) {
            s.w.Frames(1);
            ASSERT_EQ(s.timer->secondsLeft(), full) << what << ", frame " << frame;
        }
    };
    // Holds the key for a single frame and releases it, so that the next call counts as a new
    // press.
    const auto pressEscape = [&] {
        s.w.world.input().SetKey(engine::Key::Escape, true);
        s.w.Frames(1);
        s.w.world.input().SetKey(engine::Key::Escape, false);
    };
    framesWhile("before the objective", [&] { return !HudScene::Shown(s.ui->ObjectivePanel); });
    s.w.Frames(5);
    // The pause menu opened and closed over the typing hands the level back to the objective.
    pressEscape();
    ASSERT_TRUE(HudScene::Shown(s.ui->pauseMenu));
    int paused = 0;
    // The counter is raised before it is compared, so 29 frames run, nearly half a second. That is
    // well past the tenth of a second after which the menu stops time.
    framesWhile("under the pause menu", [&] { return ++paused < 30; });
    pressEscape();
    ASSERT_FALSE(HudScene::Shown(s.ui->pauseMenu));
    framesWhile("objective shown", [&] { return HudScene::Shown(s.ui->ObjectivePanel); });
    ASSERT_FALSE(HudScene::Shown(s.ui->ObjectivePanel)) << "the objective never closed";
    s.w.Seconds(1);
    EXPECT_LT(s.timer->secondsLeft(), full) << "the clock runs once the bus is driven";
}

TEST(Hud, ClosingTheObjectiveEarlyDropsItsPendingClose) {
    HudScene s("challange", "Reach the bus stop");
    s.Build();
    // Just past the default one-second start delay, so the objective is up and its own closing
    // still lies ahead.
    s.w.Seconds(1.1);
    s.ui->DisableObjectivePanel();
    // The dialog reuses the objective's panel and text. A close left over from the first objective
    // would hide the new message during the three seconds that follow; the panel is expected to
    // stay up with time stopped.
    s.ui->ShowDialog("Stop at the fuel station");
    s.w.Seconds(3.0);
    EXPECT_TRUE(HudScene::Shown(s.ui->ObjectivePanel));
    EXPECT_EQ(s.ui->objectiveText->text, "Stop at the fuel station");
    EXPECT_EQ(s.TimeScale(), kPaused);
}

TEST(Hud, LevelWithoutObjectiveHandsOverAtOnceAndStartsTrafficOnlyWhenAllowed) {
    const struct {
        // Traffic needs both values to be non-zero: 3 with 1 starts it, while 3 with 0 and 0 with
        // 1 leave the spawner hidden.
        int notrafficAmount, isHighEnd;
        bool traffic;
    } cases[] = {{3, 1, true}, {3, 0, false}, {0, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.notrafficAmount) + " " + std::to_string(c.isHighEnd));
        HudScene s;
        // Set between construction and Build(): earlier the constructor would blank it, later the
        // HUD would already be up.
        LevelManger::currentLevelData.notrafficAmount = c.notrafficAmount;
        PrefsManager::IsHighEnd(c.isHighEnd);
        s.Build();
        s.w.Seconds(1.05);
        EXPECT_FALSE(HudScene::Shown(s.ui->ObjectivePanel));
        EXPECT_EQ(HudScene::Shown(s.container->trafficSpawner), c.traffic);
        s.w.Frames(1);
        EXPECT_TRUE(s.Driving());
    }
}

TEST(Hud, CountdownIsNotSwitchedOnWhileTheCutsceneBarsShow) {
    HudScene s;
    s.Build();
    // The bars go up before the controls are switched on, so the controls appear while the
    // countdown is held back.
    s.ui->cutsceneBar->SetActive(true);
    s.ui->ToggleObjs(true);
    s.w.Seconds(1.0);
    EXPECT_TRUE(HudScene::Shown(s.ui->drivingControlsCanvas));
    EXPECT_FALSE(s.timer->isTimerOn);
    // No second ToggleObjs call follows. One frame without the bars is enough, so the wish to run
    // the countdown is kept until they are gone.
    s.ui->cutsceneBar->SetActive(false);
    s.w.Frames(1);
    EXPECT_TRUE(s.timer->isTimerOn);
}

// A tenth of a real second, whatever pace the game runs at (the photograph's slow motion).
TEST(Hud, PauseMenuFallsSilentAndStopsTimeAfterATenthOfARealSecond) {
    // The slow pace tells real from game time: at 0.15 the 0.15 s waited below is only 0.0225 s of
    // game time, so a delay of 0.1 s counted in game time would not have ended yet.
    for (const float pace : {1.0f, 0.15f}) {
        SCOPED_TRACE(pace);
        HudScene s;
        // A volume other than 0 or 1 shows that closing the menu brings back the stored setting
        // and not just full sound.
        PrefsManager::SetSound(0.4f);
        s.Build();
        s.w.Seconds(1.05);  // past the level's opening
        s.w.world.time().SetTimeScale(pace);
        s.ui->ShowPauseMenu();
        EXPECT_TRUE(HudScene::Shown(s.ui->pauseMenu));
        // Half the delay: the menu is visible already, but pace and volume are still untouched.
        s.w.Seconds(0.05);
        EXPECT_EQ(s.TimeScale(), pace);
        EXPECT_EQ(s.w.world.audio().listenerVolume(), 0.4f);
        s.w.Seconds(0.1);
        EXPECT_EQ(s.TimeScale(), kPaused);
        EXPECT_EQ(s.w.world.audio().listenerVolume(), 0.0f);

        // Closing takes effect within the call, with no frame in between. The pace goes to 1 even
        // when the menu was opened at 0.15; the earlier pace is not restored.
        s.ui->HidePauseMenu();
        EXPECT_FALSE(HudScene::Shown(s.ui->pauseMenu));
        EXPECT_EQ(s.TimeScale(), 1.0f);
        EXPECT_EQ(s.w.world.audio().listenerVolume(), 0.4f);
        s.w.Frames(1);
        EXPECT_TRUE(s.Driving());
    }
}

TEST(Hud, PauseMenuClosedWithinItsDelayLeavesTheGameRunning) {
    HudScene s;
    s.Build();
    s.ui->ShowPauseMenu();
    // One frame is about 0.017 s, well inside the tenth of a second, so the stop is still pending
    // when the menu closes. Half a second later it must not have struck.
    s.w.Frames(1);
    s.ui->HidePauseMenu();
    s.w.Seconds(0.5);
    EXPECT_EQ(s.TimeScale(), 1.0f);
}

TEST(Hud, DialogBoxShowsForItsTimeWithTheLandslidePictureOnlyWhenAsked) {
    for (const bool landslide : {true, false}) {
        SCOPED_TRACE(landslide);
        HudScene s;
        s.Build();
        s.ui->ShowDialogAnim("Rocks ahead", landslide, 2.0f);
        EXPECT_EQ(s.ui->dialogText->text, "Rocks ahead");
        EXPECT_TRUE(HudScene::Shown(s.ui->DialogShow));
        EXPECT_EQ(HudScene::Shown(s.ui->landslidingImage), landslide);
        // Unlike the objective panel, this box leaves the game running while it is up.
        EXPECT_EQ(s.TimeScale(), 1.0f);
        // Samples at 1.9 s and 2.1 s around the two seconds asked for. The picture's own flag has
        // to be cleared as well, or the next dialog would open with it.
        s.w.Seconds(1.9);
        EXPECT_TRUE(HudScene::Shown(s.ui->DialogShow));
        s.w.Seconds(0.2);
        EXPECT_FALSE(HudScene::Shown(s.ui->DialogShow));
        EXPECT_FALSE(HudScene::Shown(s.ui->landslidingImage));
    }
}

// One analytics record as "service event params".
std::string Row(const std::string& service, const std::string& event, const Json& params = Json::object()) {
    // The dump is compact and an ordered_json keeps insertion order, so parameters must be listed
    // in the order they are logged. An event without any reads like "firebase FreeMode_Start {}".
    return service + " " + event + " " + params.dump();
}
std::string Firebase(const std::string& event) {
    return Row("firebase", event);
}
std::string Progression(const char* status, const std::string& text) {
    return Row("gameanalytics", "progression", {{"status", status}, {"text", text}});
}
// The payload is a string inside the parameters, not nested JSON, so the dump escapes its quotes.
// Expected and logged rows both go through Row() and match.
std::string AppMetrica(const std::string& json) {
    return Row("appmetrica", "GameData", {{"json", json}});
}
// The mode serves as the event name, and the level is text: "3", not 3.
std::string ByteBrew(const std::string& mode, const char* status, const char* level) {
    return Row("bytebrew", mode, {{"LevelStatus", status}, {"LevelNo", level}});
}

TEST(Hud, LevelStartFailAndCompleteAreReportedToEveryServicePerMode) {
    const struct {
        const char* mode;
        int level;
        // Rows are compared in order, so the sequence of the services counts too: the free mode's
        // completion has AppMetrica ahead of the progression event. That mode also reports level 0
        // whatever is stored, here 5.
        std::vector<std::string> start, fail, complete;
        const char* resultLogLine;
    } cases[] = {
        {"challange",
         3,
         {Firebase("CareerMode_Level_3_start"), Progression("Start", "Mode challange Level 3"),
          AppMetrica(R"({"Mode_challange":{"Level_3":"Start"}})"), ByteBrew("challange", "Started", "3")},
         {Firebase("CareerMode_Level_3_Failed"), Progression("Fail", "Mode challange Level 3"),
          AppMetrica(R"({"Mode_challange":{"Level_3":"Fail"}})"), ByteBrew("challange", "Fail", "3")},
         {Firebase("CareerMode_Level_3_Complete"), Progression("Complete", "Mode challange Level 3"),
          AppMetrica(R"({"Mode_challange":{"Level_3":"Complete"}})"), ByteBrew("challange", "Complete", "3")},
         "Mode challange Level 3"},
        {"parking",
         12,
         {Firebase("CareerMode_Level_12_start"), Progression("Start", "Mode parking Level 12"),
          AppMetrica(R"({"Mode_parking":{"Level_12":"Start"}})"), ByteBrew("parking", "Started", "12")},
         {Firebase("ParkingMode_Level_12_Failed"), Progression("Fail", "Mode parking Level 12"),
          AppMetrica(R"({"Mode_parking":{"Level_12":"Fail"}})"), ByteBrew("parking", "Fail", "12")},
         {Firebase("ParkingMode_Level_12_Complete"), Progression("Complete", "Mode parking Level 12"),
          AppMetrica(R"({"Mode_parking":{"Level_12":"Complete"}})"), ByteBrew("parking", "Complete", "12")},
         "Mode parking Level 12"},
        {"free",
         5,
         {Firebase("FreeMode_Start"), Progression("Start", "Mode free Level 0"),
          AppMetrica(R"({"Mode_free":"Start"})"), ByteBrew("free", "Started", "0")},
         {Firebase("FreeMode_Failed"), Progression("Fail", "Mode free Level 0"),
          AppMetrica(R"({"Mode_free":"Fail"})"), ByteBrew("free", "Fail", "0")},
         {Firebase("FreeMode_Complete"), AppMetrica(R"({"Mode_free":"Complete"})"),
          Progression("Complete", "Mode free Level 0"), ByteBrew("free", "Complete", "0")},
         "Mode free Level 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        HudScene s(c.mode);
        PrefsManager::SetCurrentLevel(c.level);
        // The services have to be running before Build(), because bringing up the HUD already
        // reports the level start.
        s.w.world.CreateObject("AnalyticsServices").AddComponent<AnalyticsServices>();
        s.w.world.CreateObject("firebasecall").AddComponent<firebasecall>();
        s.w.Frames(2);
        EventLog& events = AnalyticsServices::Instance->eventLog();
        // Drops whatever the services logged while starting, so the first comparison holds the
        // level start alone.
        events.Clear();
        // Reading also empties the log, so each comparison sees just the events since the one
        // before.
        auto rows = [&events] {
            std::vector<std::string> shapes;
            for (const EventRecord& r : events.records()) shapes.push_back(Row(r.service, r.event, r.params));
            events.Clear();
            return shapes;
        };
        // Counts whole lines equal to the expected text. The lines are not cleared in between, so
        // the count goes from 1 after the failure to 2 after the completion.
        auto resultLines = [&s, &c] {
            return std::count(s.w.lines.begin(), s.w.lines.end(), c.resultLogLine);
        };

        s.Build();
        EXPECT_THAT(rows(), ElementsAreArray(c.start));
        // Reported during the call itself: the rows are read with no frame in between, although
        // the panel's delay is two seconds. The completion below works the same way with its four.
        s.ui->ShowLevelFailAfter(2.0f, "Beware Fall from height", 1);
        EXPECT_THAT(rows(), ElementsAreArray(c.fail));
        EXPECT_EQ(resultLines(), 1);
        // Lets the two-second delay run out, so that the failure is past its delay when it is
        // hidden.
        s.w.Seconds(2.5);
        s.ui->HideLevelFail();
        s.ui->ShowLevelCompleteAfter(4.0f);
        EXPECT_THAT(rows(), ElementsAreArray(c.complete));
        EXPECT_EQ(resultLines(), 2);
    }
}

TEST(LoadingScreenLoader, ShowsItsOverlayForAFrameBeforeTheSceneBuildsAndReportsASceneOutsideTheBuild) {
    engine::testing::TestWorld w;
    int loads = 0;
    // The scene's builder only counts its runs, which shows on which frame the build happens.
    w.world.scenes().Register("MenuScene", [&loads](engine::World&) { ++loads; });
    auto& loader = w.world.CreateObject("LoadingScreen").AddComponent<LoadingScreenLoader>();
    engine::GameObject& overlay = w.world.CreateObject("overlay");
    overlay.SetActive(false);
    loader.loadingOverlay = &overlay;
    w.Frames(1);

    // "GamePlay" is never registered, so the request must log an error; it is announced
    // beforehand. The overlay still goes up within the call, and nothing is built.
    w.ExpectError("GamePlay");
    loader.LoadScene("GamePlay");
    EXPECT_TRUE(overlay.ActiveSelf());
    w.Frames(1);
    EXPECT_EQ(loads, 0);
    loader.LoadScene("MenuScene");
    // The frame after the request is drawn with the overlay up; the scene builds at its end.
    w.Frames(1);
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(overlay.ActiveInHierarchy());
    w.Frames(1);
    EXPECT_EQ(loads, 1);
}

TEST(FPSDisplay, MovesATenthOfTheWayToEachFrameTime) {
    engine::testing::TestWorld w;
    engine::GameObject& overlay = w.world.CreateObject("FPSDisplay");
    overlay.AddComponent<FPSDisplay>();
    w.Frames(1);
    // The average starts from zero: a tenth of 16.7 ms is 1.67 ms, shown as 1.7, and 1000 / 1.67
    // gives 600 fps. The test adds no Text itself, so the display has to provide one.
    EXPECT_EQ(overlay.GetComponent<engine::Text>()->text, "1.7 ms (600 fps)");
    // The gap shrinks to nine tenths with each frame, so after 200 more nothing of it is left in
    // the rounded figures.
    w.Frames(200);
    EXPECT_EQ(overlay.GetComponent<engine::Text>()->text, "16.7 ms (60 fps)");
}

}  // namespace
}  // namespace trailbus
