/*
 * Follows the level countdown from its start value through the fifteen-second warning to expiry,
 * with and without a HUD. The level length goes into the static level data before the timer object
 * exists, and the timer picks it up when frames run. Without a HUD the tests switch the timer
 * themselves and watch the clock text, its colour, its pulse and the more-time button. With a HUD,
 * the stored mode decides whether expiry fails the level or opens a dialog, two seconds later in
 * both cases. The expiry flag is static, so it outlives a scene and is cleared when the next
 * countdown starts.
 */
#include "game/level/GameObjectsContainer.h"
#include "game/level/LevelManger.h"
#include "game/level/TimeController.h"
#include "game/state/GameContext.h"
#include "game/ui/UIManagerObject.h"

#include "engine/anim/Animator.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trailbus {
namespace {

constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// Compared with both the HUD's pending statement and the text finally shown, so the wording has to
// match exactly.
const char* const kTimeUpText = "Time's up! You need to complete Level On Time.";

// A level countdown with its clock (pulsed by an animator that starts disabled) and its hidden
// more-time button; with a HUD, the HUD switches the clock on once the level hands over control.
struct CountdownScene {
    // Takes the level length in minutes: 0.05 is 3 seconds. With timerOn true the countdown runs
    // without a HUD; tests that add one for expiry pass false and leave the switching on to it.
    explicit CountdownScene(float minutes, bool timerOn = true) {
        LevelManger::currentLevelData = LevelWiseData{};
        LevelManger::currentLevelData.timeToCompleteLevel = minutes;
        // No start delay, so a HUD hands over control, and with it the clock, right away.
        LevelManger::currentLevelData.timeToStartLevel = 0.0f;
        engine::GameObject& clockObject = w.world.CreateObject("timecounterText");
        clock = &clockObject.AddComponent<engine::Text>();
        pulse = &clockObject.AddComponent<engine::Animator>();
        pulse->SetEnabled(false);
        moreTime = Hidden("getTimeButton");
        timer = &w.world.CreateObject("timeCon").AddComponent<TimeController>();
        timer->timecounterText = clock;
        timer->getTimeButton = moreTime;
        timer->isTimerOn = timerOn;
    }

    // To be called before the first frame, since the HUD and the container that leads it to the
    // timer have to be in place when the components start.
    void AddHud(const std::string& mode) {
        w.prefs->SetString("Mode", mode);
        w.world.CreateObject("GameObjectsContainer").AddComponent<GameObjectsContainer>().timeCon = timer;
        ui = &w.world.CreateObject("UIManagerObject").AddComponent<UIManagerObject>();
        ui->levelFailMenu = Hidden("levelFailMenu");
        ui->timeupsDialog = Hidden("timeupsDialog");
        ui->LevelFailedText = Hidden("LevelFailedText");
        ui->LevelfailSetment = &Hidden("LevelfailSetment")->AddComponent<engine::Text>();
    }

    engine::GameObject* Hidden(const char* name) {
        engine::GameObject& object = w.world.CreateObject(name);
        object.SetActive(false);
        return &object;
    }

    // Runs until the countdown has raised its result; false when it never does.
    bool RunToExpiry() {
        w.Frames(1);  // the countdown starts, clearing what an earlier level left
        // The limit of 3600 frames is a minute of play, ample for the 3-second levels used here,
        // and it turns a countdown that is stuck into a failed test instead of an endless loop.
        for (int frame = 0; frame < 60 * 60 && !TimeController::isTimeOver; ++frame) w.Frames(1);
        return TimeController::isTimeOver;
    }

    // Warning and Calm each ask for all three signs together, so a half-applied state, such as a
    // red clock without the button, satisfies neither.
    bool Warning() const { return moreTime->ActiveSelf() && pulse->enabled() && clock->color == kRed; }
    bool Calm() const { return !moreTime->ActiveSelf() && !pulse->enabled() && clock->color == kWhite; }

    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
    engine::Text* clock = nullptr;
    engine::Animator* pulse = nullptr;
    engine::GameObject* moreTime = nullptr;
    TimeController* timer = nullptr;
    UIManagerObject* ui = nullptr;
};

TEST(CountdownClock, WritesALeadingZeroThenMinutesAndTwoDigitSeconds) {
    // The leading zero is fixed text and not padding, so 12 minutes read "012:00". Fractions are
    // cut off, 59.99 giving "00:59", and a time below zero reads as zero.
    const struct {
        float secondsLeft;
        const char* shown;
    } cases[] = {
        {90.0f, "01:30"}, {720.0f, "012:00"}, {600.0f, "010:00"}, {59.99f, "00:59"},
        {5.5f, "00:05"},  {0.0f, "00:00"},    {-0.3f, "00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secondsLeft);
        EXPECT_EQ(TimeController::FormatClock(c.secondsLeft), c.shown);
    }
}

TEST(Countdown, StartsFromTheLevelLengthAndStopsAtZero) {
    TimeController::isTimeOver = true;  // left over from an earlier level
    CountdownScene scene(0.05f);        // 3 seconds
    scene.w.Frames(1);
    EXPECT_EQ(scene.clock->text, "00:03");
    EXPECT_FALSE(TimeController::isTimeOver);

    std::vector<std::string> shown{scene.clock->text};
    // Five seconds for a 3-second countdown: the last two show that the clock rests at "00:00" and
    // does not go on below it.
    for (int frame = 0; frame < 5 * 60; ++frame) {
        scene.w.Frames(1);
        // Keeps a text only when it differs from the one before, so the list holds one entry for
        // each change and would reveal a skipped or repeated second.
        if (scene.clock->text != shown.back()) shown.push_back(scene.clock->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"00:03", "00:02", "00:01", "00:00"}));
    EXPECT_TRUE(TimeController::isTimeOver);
}

TEST(Countdown, ShowsTheLevelLengthAndStandsStillWhileTheTimerIsOff) {
    // Five seconds with the timer off must cost nothing. Then 2.5 seconds running take 90 down to
    // 87.5, shown as "01:27", and 720 down to 717.5, shown as "011:57".
    const struct {
        float minutes;
        const char* atStart;
        const char* afterRunning;
    } cases[] = {{1.5f, "01:30", "01:27"}, {12.0f, "012:00", "011:57"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        CountdownScene scene(c.minutes, false);
        scene.w.Seconds(5.0);
        EXPECT_EQ(scene.clock->text, c.atStart);
        scene.timer->isTimerOn = true;
        scene.w.Seconds(2.5);
        EXPECT_EQ(scene.clock->text, c.afterRunning);
    }
}

TEST(Countdown, WarnsFromFifteenSecondsOn) {
    CountdownScene scene(0.5f);
    // Leaves 15.5 of the 30 seconds, so still calm; one second more leaves 14.5 and the warning is
    // on.
    scene.w.Seconds(14.5);
    EXPECT_TRUE(scene.Calm());
    scene.w.Seconds(1.0);
    EXPECT_TRUE(scene.Warning());
}

TEST(Countdown, TimeAddedDuringTheWarningEndsItForTheRestOfTheLevel) {
    // The grants add 120 and 60 seconds. From 14.5 that gives 134.5 and 74.5, and two frames later
    // the clock reads "02:14" and "01:14".
    const struct {
        const char* reward;
        void (TimeController::*grant)();
        const char* shownAfter;
        double secondsToLastNine;
    } cases[] = {
        {"TimeReward", &TimeController::TimeReward, "02:14", 125.0},
        {"TimeReward60Sec", &TimeController::TimeReward60Sec, "01:14", 65.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reward);
        CountdownScene scene(0.5f);
        scene.w.Seconds(15.5);  // 14.5 s left
        ASSERT_TRUE(scene.Warning());

        (scene.timer->*c.grant)();
        EXPECT_TRUE(scene.Calm());
        scene.w.Frames(2);
        EXPECT_EQ(scene.clock->text, c.shownAfter);

        // Brings both cases down to about 9.5 seconds, well inside the warning range. It stays
        // calm because the warning is given once per level, and time is not yet over.
        scene.w.Seconds(c.secondsToLastNine);
        EXPECT_TRUE(scene.Calm());
        EXPECT_FALSE(TimeController::isTimeOver);
    }
}

TEST(Countdown, WarningShownUnderAPanelIsReappliedUntilThePanelCloses) {
    CountdownScene scene(0.5f);
    // Mode names are matched as stored, so this spelling has to stay the same as in the expiry
    // test below.
    scene.AddHud("challange");
    scene.w.Frames(2);
    scene.ui->isAnyPanel = true;
    scene.timer->isTimerOn = true;
    // At most about 14 seconds are left, so the warning has been reached while the panel is up.
    scene.w.Seconds(16.0);
    ASSERT_TRUE(scene.Warning());

    // Hiding the button by hand shows whether the warning is applied again: under a panel the next
    // frame must bring it back.
    scene.moreTime->SetActive(false);
    scene.w.Frames(1);
    EXPECT_TRUE(scene.moreTime->ActiveSelf());

    // Once shown with no panel up, the warning is given and not re-applied.
    scene.ui->isAnyPanel = false;
    // This single frame without a panel is the one that settles the warning; hiding the button
    // before it would still see it return.
    scene.w.Frames(1);
    scene.moreTime->SetActive(false);
    scene.w.Frames(1);
    EXPECT_FALSE(scene.moreTime->ActiveSelf());
}

TEST(CountdownExpiry, CareerAndParkingFailTheLevelTwoSecondsLater) {
    for (const char* mode : {"challange", "parking"}) {
        SCOPED_TRACE(mode);
        // The timer starts off and the HUD turns it on, so this also covers the hand-over at the
        // start of a level.
        CountdownScene scene(0.05f, false);
        scene.AddHud(mode);
        ASSERT_TRUE(scene.RunToExpiry());
        // The panel flag goes up at expiry, two seconds before the menu shows, so the HUD already
        // counts as busy during the wait.
        EXPECT_TRUE(scene.ui->isAnyPanel);
        EXPECT_EQ(scene.ui->statment, kTimeUpText);
        EXPECT_EQ(scene.ui->LevelFailReason, 2);
        EXPECT_EQ(scene.clock->text, "00:00");

        // 1.9 seconds is just short of the delay and 2.1 just past it, which pins the menu to two
        // seconds without depending on one exact frame.
        scene.w.Seconds(1.9);
        EXPECT_FALSE(scene.ui->levelFailMenu->ActiveSelf());
        scene.w.Seconds(0.2);
        EXPECT_TRUE(scene.ui->levelFailMenu->ActiveSelf());
        EXPECT_EQ(scene.ui->LevelfailSetment->text, kTimeUpText);
        EXPECT_FALSE(scene.ui->timeupsDialog->ActiveSelf());
    }
}

TEST(CountdownExpiry, FreeModeOpensTheTimeUpDialogInsteadOfFailing) {
    CountdownScene scene(0.05f, false);
    scene.AddHud("free");
    ASSERT_TRUE(scene.RunToExpiry());
    scene.w.Seconds(1.9);
    EXPECT_FALSE(scene.ui->timeupsDialog->ActiveSelf());
    scene.w.Seconds(0.2);
    EXPECT_TRUE(scene.ui->timeupsDialog->ActiveSelf());
    EXPECT_FALSE(scene.ui->levelFailMenu->ActiveSelf());
    // Unlike a failure, the dialog leaves the panel flag down.
    EXPECT_FALSE(scene.ui->isAnyPanel);
    EXPECT_EQ(scene.ui->LevelFailReason, 1);  // untouched: not a failure
}

TEST(CountdownExpiry, ClockHiddenByAStagedSceneIsShownAgainAtExpiry) {
    CountdownScene scene(0.05f);
    // Hides the whole clock object, not just its text; the countdown must go on regardless and
    // show the object again when it ends.
    scene.clock->gameObject().SetActive(false);
    ASSERT_TRUE(scene.RunToExpiry());
    EXPECT_TRUE(scene.clock->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace trailbus
