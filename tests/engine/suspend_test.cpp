/*
 * Checks what a suspended world holds back and what it lets run. Scaled time, physics, input and
 * sound stop, while frames and real time go on, so the counters and probes here still get their
 * Update calls. Each test suspends the world, acts while it is covered, lifts the cover and checks
 * that the earlier state returns.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

struct FrameCounter : Component {
    int updates = 0;
    int physicsSteps = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++physicsSteps; }
};

// What the game would read in each Update.
struct InputProbe : Component {
    // Must be set before the first frame, because Update calls it without a check.
    std::function<std::string()> read;
    std::vector<std::string> seen;
    void Update() override { seen.push_back(read()); }
};

TEST(SuspendedWorld, ScaledTimeAndPhysicsStandStillWhileFramesAndRealTimeRunOnAndTheScaleIsKept) {
    // A level that runs, and one whose pause menu already all but stopped the clock.
    for (const float scale : {1.0f, Time::kPausedTimeScale}) {
        SCOPED_TRACE(scale);
        TestWorld w;
        FrameCounter& counter = w.world.CreateObject("Counter").AddComponent<FrameCounter>();
        w.world.time().SetTimeScale(scale);
        w.Frames(1);
        const double scaledBefore = w.world.time().time();
        const double realBefore = w.world.time().unscaledTime();
        // The frame above has already counted, so both counters start again from zero here.
        counter.updates = counter.physicsSteps = 0;

        w.world.SetSuspended(true);
        w.Seconds(3.0);
        EXPECT_NEAR(w.world.time().time(), scaledBefore, 1e-5);
        EXPECT_NEAR(w.world.time().unscaledTime(), realBefore + 3.0, 1e-6);
        EXPECT_EQ(counter.physicsSteps, 0);
        // The test world runs 60 frames a second, so 3 s make 180 updates.
        EXPECT_EQ(counter.updates, 180);

        w.world.SetSuspended(false);
        EXPECT_EQ(w.world.time().timeScale(), scale);
        w.Seconds(1.0);
        // One real second adds exactly the scale in game time: a full second for the running level
        // and next to nothing for the paused one.
        EXPECT_NEAR(w.world.time().time(), scaledBefore + scale, 1e-3);
    }
}

TEST(SuspendedWorld, InputReadsAsLetGoAndAfterwardsOnlyWhatIsStillHeldOrFreshlyPressedActs) {
    TestWorld w;
    Input& in = w.world.input();
    InputProbe& probe = w.world.CreateObject("Probe").AddComponent<InputProbe>();
    probe.read = [&] {
        // Each place stands for one input and shows a dash when it is off. Escape is read as a
        // fresh press, the other three as held.
        return std::string{in.GetKey(Key::W) ? 'W' : '-', in.GetKeyDown(Key::Escape) ? 'E' : '-',
                           in.GetAxis(kAxisThrottle) > 0.0f ? 'T' : '-', in.touchCount() > 0 ? 'F' : '-'};
    };
    in.SetKey(Key::W, true);
    in.SetAxis(kAxisThrottle, 1.0f);
    w.Frames(1);

    w.world.SetSuspended(true);
    w.Frames(1);
    in.SetKey(Key::Escape, true);  // pressed under the cover and still held when it lifts
    in.SetTouch(1, {100.0f, 100.0f});
    w.Frames(1);
    w.world.SetSuspended(false);
    // The held key, the throttle and the finger count again, but Escape went down under the cover
    // and must not act as a press now.
    w.Frames(1);
    // Letting go and pressing again between two frames makes a new press, which the last frame
    // reports.
    in.SetKey(Key::Escape, false);
    in.SetKey(Key::Escape, true);
    w.Frames(1);

    EXPECT_THAT(probe.seen, ElementsAre("W-T-", "----", "----", "W-TF", "WETF"));
}

TEST(SuspendedWorld, TheSoundIsSilentWhileEitherTheCoverOrTheBackgroundHoldsIt) {
    TestWorld w;
    const AudioSystem& audio = w.world.audio();
    w.world.SetSuspended(true);
    EXPECT_TRUE(audio.paused);
    // Suspension and the background are separate reasons for silence. Clearing one must not clear
    // the other, so the sound returns only when both are gone.
    w.world.SetApplicationPaused(true);
    w.world.SetApplicationPaused(false);
    EXPECT_TRUE(audio.paused) << "coming back from the background keeps a covered game silent";
    w.world.SetApplicationPaused(true);
    w.world.SetSuspended(false);
    EXPECT_TRUE(audio.paused) << "lifting the cover keeps a game in the background silent";
    w.world.SetApplicationPaused(false);
    EXPECT_FALSE(audio.paused);
}

}  // namespace
}  // namespace engine::testing
