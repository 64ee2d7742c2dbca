/*
 * Tests time-driven behaviour by stepping a test world frame by frame and noting in which frame
 * callbacks run. The first part covers an animator's parameters, triggers and timed states, the
 * second covers tweens with their easing, loops, delays, owners and changes made from inside
 * callbacks, and the last a notice that hides itself. Frames last 1/60 s unless a test gives its
 * own lengths. The expected frame numbers rest on when a clock starts: an animator state has
 * already run one frame's time in frame 0, while a tween's first pass still stands at its start.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/ShownForSeconds.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Programmer mistakes throw while one of these lives, so a test can expect them.
class ThrowingChecks {
public:
    // SetAssertHandler hands back the handler it replaces, which is kept so the destructor can put
    // it back. Throwing also leaves the checked call at once, so nothing after the failed check
    // runs.
    ThrowingChecks()
        : previous_(SetAssertHandler([](std::string_view message, const char*, int) {
              throw std::logic_error(std::string(message));
          })) {}
    ~ThrowingChecks() { SetAssertHandler(std::move(previous_)); }
    // A copy would restore the old handler a second time, perhaps while another one is in place.
    ThrowingChecks(const ThrowingChecks&) = delete;
    ThrowingChecks& operator=(const ThrowingChecks&) = delete;

private:
    AssertHandler previous_;
};

// Carries no behaviour; it only gives tweens a component whose life they can depend on.
struct Owner : Component {};

// Runs a test world's frames one at a time, numbering them from 0, so that a callback can note
// the frame it ran in.
struct FrameCounter {
    void Run(int count) {
        // The number rises after the frame, so a callback inside it reads the frame's own index.
        // Frames run directly through the world are not counted.
        for (int i = 0; i < count; ++i, ++now) w.Frames(1);
    }

    testing::TestWorld& w;
    int now = 0;
};

// ---------------------------------------------------------------------------------------------
// Animator

class AnimatorTest : public ::testing::Test {
protected:
    // Declared first because the members below are built from it in this order.
    testing::TestWorld w;
    GameObject& door = w.world.CreateObject("Door");
    Animator& animator = door.AddComponent<Animator>();
    FrameCounter frames{w};
};

TEST_F(AnimatorTest, ParametersOfEachKindAreKeptApartAndReadAsDefaultsUntilSet) {
    EXPECT_EQ(animator.GetInteger("gear"), 0);
    EXPECT_EQ(animator.GetFloat("steer"), 0.0f);
    EXPECT_FALSE(animator.GetBool("open"));
    EXPECT_FALSE(animator.GetTrigger("honk"));

    animator.SetInteger("gear", 3);
    animator.SetFloat("steer", -0.25f);
    animator.SetBool("open", true);
    animator.SetInteger("gear", -1);
    EXPECT_EQ(animator.GetInteger("gear"), -1);
    EXPECT_EQ(animator.GetFloat("steer"), -0.25f);
    EXPECT_TRUE(animator.GetBool("open"));
    EXPECT_EQ(animator.GetInteger("lights"), 0) << "a name never set is not another parameter's value";

    // From here a wrong kind throws. Gear was first set as an integer, so using it as a bool is a
    // mistake, and the refused call must leave its value at -1.
    ThrowingChecks checks;
    EXPECT_THROW(animator.SetBool("gear", true), std::logic_error);
    EXPECT_THROW(animator.GetFloat("open"), std::logic_error);
    EXPECT_THROW(animator.SetTrigger("steer"), std::logic_error);
    EXPECT_EQ(animator.GetInteger("gear"), -1);
}

TEST_F(AnimatorTest, TriggerStaysSetAcrossFramesUntilConsumedOrReset) {
    animator.SetTrigger("honk");
    animator.SetTrigger("honk");
    w.Frames(5);
    EXPECT_TRUE(animator.GetTrigger("honk")) << "reading a trigger does not consume it";
    EXPECT_TRUE(animator.ConsumeTrigger("honk"));
    EXPECT_FALSE(animator.ConsumeTrigger("honk")) << "setting twice before consuming counts once";
    EXPECT_FALSE(animator.GetTrigger("honk"));

    animator.SetTrigger("honk");
    animator.ResetTrigger("honk");
    EXPECT_FALSE(animator.ConsumeTrigger("honk"));
}

// The frame whose Update raises the event; -1 when none does within three seconds.
int EventFrame(FrameCounter& frames, Animator& animator) {
    std::vector<int> raised;
    animator.onAnimationEvent.AddListener([&](const std::string& name) {
        EXPECT_EQ(name, "Opened");
        raised.push_back(frames.now);
    });
    frames.Run(180);
    EXPECT_LE(raised.size(), 1u) << "the event is raised once";
    return raised.empty() ? -1 : raised.front();
}

TEST_F(AnimatorTest, PlayForRaisesItsEventOnceAtTheFrameTheStateHasRunThatLong) {
    // 0.29 s sits between frames: 17 frames of 1/60 s are 0.283 s, 18 are 0.3 s.
    struct Case {
        const char* name;
        TimeMode mode;
        float speed;
        float timeScale;
        int frame;
    };
    // The first frame is number 0, so 18 frames end at 17. Twice the speed needs 0.145 s, reached
    // after 9 frames at number 8; half the time scale needs 0.58 s, reached after 35 frames at
    // number 34.
    const Case cases[] = {
        {"scaled", TimeMode::Scaled, 1.0f, 1.0f, 17},
        {"twice the speed", TimeMode::Scaled, 2.0f, 1.0f, 8},
        {"half the time scale", TimeMode::Scaled, 1.0f, 0.5f, 34},
        {"scaled while paused", TimeMode::Scaled, 1.0f, 0.0f, -1},
        {"unscaled while paused", TimeMode::Unscaled, 1.0f, 0.0f, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world per case, as the time scale and the frame timing would otherwise carry
        // over.
        testing::TestWorld world;
        Animator& a = world.world.CreateObject("Door").AddComponent<Animator>();
        a.updateMode = c.mode;
        a.speed = c.speed;
        world.world.time().SetTimeScale(c.timeScale);
        a.PlayFor("Opening", 0.29f, "Opened");
        EXPECT_EQ(a.currentState(), "Opening");
        FrameCounter frames{world};
        EXPECT_EQ(EventFrame(frames, a), c.frame);
    }
}

TEST_F(AnimatorTest, PlayingAnotherStateDropsThePendingEvent) {
    animator.PlayFor("Opening", 0.29f, "Opened");
    frames.Run(10);
    // 10 frames are 0.167 s, short of 0.29 s, so the event is still waiting when the state
    // changes.
    animator.Play("Closing");
    EXPECT_EQ(EventFrame(frames, animator), -1);
    EXPECT_EQ(animator.currentState(), "Closing");
}

TEST_F(AnimatorTest, DisabledAnimatorsStateTimeStandsStill) {
    animator.PlayFor("Opening", 0.29f, "Opened");
    frames.Run(10);
    animator.SetEnabled(false);
    frames.Run(30);
    animator.SetEnabled(true);
    // Frames 0 to 9 count, 10 to 39 do not. The eighteenth counted frame is the eighth after the
    // break, which is number 47.
    EXPECT_EQ(EventFrame(frames, animator), 47);
}

TEST_F(AnimatorTest, EventListenerCanChainTheNextState) {
    std::vector<std::string> raised;
    animator.onAnimationEvent.AddListener([&](const std::string& name) {
        raised.push_back(name + "@" + std::to_string(frames.now));
        // Starts a new state while the old one's event is still being raised, so the animator must
        // not clear the new state once the listener returns.
        if (name == "Opened") animator.PlayFor("Open", 0.11f, "Settled");
    });
    animator.PlayFor("Opening", 0.29f, "Opened");
    frames.Run(60);
    // The chained state starts at frame 17's clock (0.3 s), so 0.11 s later is frame 24 (0.417 s).
    EXPECT_THAT(raised, ElementsAre("Opened@17", "Settled@24"));
    EXPECT_EQ(animator.currentState(), "Open");
}

// ---------------------------------------------------------------------------------------------
// Tweens

// A panel below a canvas, owning the tweens under test.
struct PanelScene {
    Tweens& tweens() { return w.world.tweens(); }

    testing::TestWorld w;
    GameObject& canvas = w.world.CreateObject("Canvas");
    GameObject& panel = w.world.CreateObject("Panel", &canvas);
    // Sits on the panel, so destroying or deactivating the panel or the canvas above it reaches
    // the tweens.
    Owner& owner = panel.AddComponent<Owner>();
    FrameCounter frames{w};
};

class TweenTest : public ::testing::Test, public PanelScene {};

TEST_F(TweenTest, ValueFollowsItsEaseFromStartThroughMiddleToEnd) {
    struct Case {
        Easing easing;
        float quarter;
        float middle;
    };
    // From 2 to 6 over one second, so each value is 2 + 4 * ease(t).
    const Case cases[] = {
        {Easing::Linear, 3.0f, 4.0f},          {Easing::InQuad, 2.25f, 3.0f},
        {Easing::OutQuad, 3.75f, 5.0f},        {Easing::InOutQuad, 2.5f, 4.0f},
        {Easing::OutBack, 5.26964f, 6.35079f},
    };
    // OutBack runs past its target before settling: its middle value of 6.35 lies above the end,
    // so a tween may leave the range between its two values.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.easing));
        std::vector<float> values;
        bool completed = false;
        TweenHandle handle = tweens()
                                 .Value(owner, 2.0f, 6.0f, 1.0f)
                                 .Ease(c.easing)
                                 .OnUpdate([&](float v) { values.push_back(v); })
                                 .OnComplete([&] { completed = true; });
        w.Frames(1);
        ASSERT_EQ(values.size(), 1u) << "the first pass reports the start";
        EXPECT_EQ(values[0], 2.0f);
        // The first pass was at 0 s, so 15 more frames reach 0.25 s and the next 15 reach 0.5 s.
        w.Frames(15);
        EXPECT_NEAR(values.back(), c.quarter, 1e-4);
        w.Frames(15);
        EXPECT_NEAR(values.back(), c.middle, 1e-4);
        w.Frames(40);
        EXPECT_TRUE(completed);
        EXPECT_EQ(values.back(), 6.0f) << "the last value is exactly the end";
        // Passes at 0/60 through 60/60 s make 61; the frames left over add none since the tween
        // has ended.
        EXPECT_EQ(values.size(), 61u);
        EXPECT_FALSE(tweens().IsRunning(handle));
    }
}

TEST_F(TweenTest, MomentsFireOncePerCycleInOrderHoweverTheFramesFall) {
    struct Case {
        const char* name;
        std::vector<double> frames;
    };
    // Two cycles of 0.1 s take 0.2 s. The second case steps over all of it in one frame of 0.3 s,
    // so a single pass has to fire both cycles in full.
    const Case cases[] = {
        {"60 frames a second", std::vector<double>(40, 1.0 / 60.0)},
        {"one long frame after the start", {1.0 / 60.0, 0.3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> fired;
        // Builds a callback that records its label. The label is captured by value, as the inner
        // lambda outlives the call that made it.
        auto note = [&fired](const char* what) { return [&fired, what] { fired.push_back(what); }; };
        // The moments are added out of order: they must fire by rising fraction, and equal
        // fractions in the order they were added.
        tweens()
            .Value(owner, 0.0f, 1.0f, 0.1f)
            .Loops(2)
            .At(0.75f, note("three quarters"))
            .At(0.25f, note("quarter"))
            .At(1.0f, note("end"))
            .At(0.25f, note("quarter, added later"))
            .At(0.0f, note("start"))
            .OnComplete(note("complete"));
        for (double seconds : c.frames) w.world.RunFrame(seconds);
        const std::vector<std::string> cycle = {"start", "quarter", "quarter, added later", "three quarters",
                                                "end"};
        std::vector<std::string> expected = cycle;
        expected.insert(expected.end(), cycle.begin(), cycle.end());
        expected.push_back("complete");
        EXPECT_THAT(fired, ElementsAreArray(expected));
    }
}

TEST_F(TweenTest, MomentFiresAtTheFrameItsFractionIsReached) {
    std::vector<int> fired;
    tweens().Value(owner, 0.0f, 1.0f, 0.5f).At(0.5f, [&] { fired.push_back(frames.now); });
    frames.Run(60);
    // Made before frame 0, so 0.25 s have run at frame 15.
    EXPECT_THAT(fired, ElementsAre(15));
}

TEST_F(TweenTest, LoopsRestartOrComeBackAndEndOnTheRightSide) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float atFrame39;  // 0.65 s in: 0.15 s into the second cycle
        float last;
        bool completes;
    };
    // 0.15 s is 0.3 of a 0.5 s cycle: restarting gives 0.3, coming back gives 1 - 0.3 = 0.7.
    // Ping-pong ends at 0 after an even number of cycles and at 1 after an odd one.
    const Case cases[] = {
        {"restart twice", 2, LoopType::Restart, 0.3f, 1.0f, true},
        {"ping-pong twice", 2, LoopType::PingPong, 0.7f, 0.0f, true},
        {"ping-pong three times", 3, LoopType::PingPong, 0.7f, 1.0f, true},
        {"ping-pong forever", -1, LoopType::PingPong, 0.7f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelScene scene;
        std::vector<float> values;
        int completions = 0;
        TweenHandle handle = scene.tweens()
                                 .Value(scene.owner, 0.0f, 1.0f, 0.5f)
                                 .Loops(c.loops, c.type)
                                 .OnUpdate([&](float v) { values.push_back(v); })
                                 .OnComplete([&] { ++completions; });
        scene.w.Frames(40);
        EXPECT_NEAR(values.back(), c.atFrame39, 1e-4);
        scene.w.Seconds(5);
        EXPECT_EQ(completions, c.completes ? 1 : 0);
        EXPECT_EQ(scene.tweens().IsRunning(handle), !c.completes);
        // An endless tween has no last value, so its entry in the table is not compared.
        if (c.completes) {
            EXPECT_EQ(values.back(), c.last);
        }
    }
}

TEST_F(TweenTest, DelayHoldsBackTheFirstUpdate) {
    std::vector<int> updated;
    float first = -1.0f;
    tweens().Value(owner, 1.0f, 0.0f, 0.5f).Delay(0.25f).OnUpdate([&](float v) {
        if (updated.empty()) first = v;
        updated.push_back(frames.now);
    });
    frames.Run(20);
    ASSERT_FALSE(updated.empty());
    // 0.25 s of delay are 15 frames, so no value is reported in frames 0 to 14.
    EXPECT_EQ(updated.front(), 15);
    EXPECT_NEAR(first, 1.0f, 1e-3);
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTheScaledOneStandsStill) {
    // Slow rather than zero: after all 76 frames the scaled tween has gone only about 0.0000025 of
    // its way, well under the limit of 0.0001.
    w.world.time().SetTimeScale(0.000001f);
    float scaled = -1.0f;
    float unscaled = -1.0f;
    bool scaledDone = false;
    bool unscaledDone = false;
    tweens().Value(owner, 0.0f, 1.0f, 0.5f).OnUpdate([&](float v) { scaled = v; }).OnComplete([&] {
        scaledDone = true;
    });
    tweens()
        .Value(owner, 0.0f, 1.0f, 0.5f)
        .UpdateMode(TimeMode::Unscaled)
        .OnUpdate([&](float v) { unscaled = v; })
        .OnComplete([&] { unscaledDone = true; });
    w.Frames(16);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4);
    EXPECT_LT(scaled, 1e-4f);
    w.Seconds(1);
    EXPECT_TRUE(unscaledDone);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_FALSE(scaledDone);
    EXPECT_LT(scaled, 1e-4f);
}

TEST(TweenOwnerTest, TweenDiesWithoutCompletingWhenItsOwnerGoes) {
    // Destruction happens at the end of the next frame, which still sees the tween; deactivation
    // happens at once.
    struct Case {
        const char* name;
        std::function<void(PanelScene&)> act;
        int updates;
    };
    const Case cases[] = {
        {"owner component destroyed", [](PanelScene& s) { s.w.world.Destroy(s.owner); }, 11},
        {"owner object destroyed", [](PanelScene& s) { s.w.world.Destroy(s.panel); }, 11},
        {"parent destroyed", [](PanelScene& s) { s.w.world.Destroy(s.canvas); }, 11},
        {"owner object deactivated", [](PanelScene& s) { s.panel.SetActive(false); }, 10},
        {"parent deactivated", [](PanelScene& s) { s.canvas.SetActive(false); }, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelScene scene;
        // Lives outside the canvas, so none of the cases touches it; its tween runs in full, with
        // passes 0 to 30.
        Owner& bystander = scene.w.world.CreateObject("Hud").AddComponent<Owner>();
        int updates = 0;
        int bystanderUpdates = 0;
        bool completed = false;
        TweenHandle handle = scene.tweens()
                                 .Value(scene.owner, 0.0f, 1.0f, 0.5f)
                                 .OnUpdate([&](float) { ++updates; })
                                 .OnComplete([&] { completed = true; });
        scene.tweens().Value(bystander, 0.0f, 1.0f, 0.5f).OnUpdate([&](float) { ++bystanderUpdates; });
        scene.w.Frames(10);
        c.act(scene);
        // Enough frames for the tween to complete if it were still alive.
        scene.w.Frames(60);
        EXPECT_EQ(updates, c.updates);
        EXPECT_FALSE(completed);
        EXPECT_FALSE(scene.tweens().IsRunning(handle));
        EXPECT_EQ(bystanderUpdates, 31) << "only the owner's tweens die";
    }
}

TEST_F(TweenTest, CallbacksMayKillTheirOwnTweenOrOnesStillToRun) {
    std::vector<float> selfKilling;
    std::vector<float> victim;
    bool selfCompleted = false;
    // Declared before the tween because the callback needs the handle. It is captured by reference
    // and assigned once the chain is built, before the first frame runs.
    TweenHandle self;
    self = tweens()
               .Value(owner, 0.0f, 1.0f, 0.5f)
               .OnUpdate([&](float v) {
                   selfKilling.push_back(v);
                   if (v >= 0.5f) tweens().Kill(self);
               })
               .OnComplete([&] { selfCompleted = true; });
    TweenHandle later;
    // This killer is made before its victim and so runs ahead of it. At 0.25 s, in frame 15, the
    // victim dies before its update, which leaves it frames 0 to 14.
    tweens().Value(owner, 0.0f, 1.0f, 0.5f).At(0.5f, [&] { tweens().Kill(later); });
    later = tweens().Value(owner, 0.0f, 1.0f, 0.5f).OnUpdate([&](float v) { victim.push_back(v); });
    w.Frames(60);
    // Frames 0 to 15: the update that asks for the kill counts, and none follows.
    EXPECT_EQ(selfKilling.size(), 16u);
    EXPECT_FALSE(selfCompleted);
    EXPECT_EQ(victim.size(), 15u) << "a tween killed earlier in the pass gets no update in it";
    EXPECT_EQ(tweens().RunningCount(), 0u);
}

TEST_F(TweenTest, CallbackMayKillAllOfItsOwnersTweens) {
    int completions = 0;
    int updates = 0;
    tweens().Value(owner, 0.0f, 1.0f, 0.1f).OnUpdate([&](float) { ++updates; });
    tweens().Value(owner, 0.0f, 1.0f, 0.05f).OnComplete([&] {
        ++completions;
        // This includes the tween that is completing now, whose callback is still running.
        tweens().KillAll(owner);
    });
    tweens().Value(owner, 0.0f, 1.0f, 0.1f).OnUpdate([&](float) { ++updates; });
    w.Frames(30);
    EXPECT_EQ(completions, 1);
    // The one before runs in the pass of the completion (frames 0 to 3), the one after does not.
    EXPECT_EQ(updates, 4 + 3);
    EXPECT_EQ(tweens().RunningCount(), 0u);
}

TEST_F(TweenTest, TweensStartedFromACallbackBeginAtTheNextFrame) {
    // Collects what the callbacks need in one object, so that each captures a single reference.
    struct Notes {
        TweenTest& test;
        std::vector<std::string> events;
        int crowd = 0;
        void Record(const std::string& what) {
            events.push_back(what + "@" + std::to_string(test.frames.now));
        }
    } notes{*this, {}, 0};
    // The callback captures one reference, so it lives inside the tween's storage, and it reads
    // that capture after making far more tweens than the storage first holds.
    tweens().Value(owner, 0.0f, 1.0f, 0.5f).OnComplete([&notes] {
        Tweens& tweens = notes.test.tweens();
        // These last 1 s and so are still running when the test ends. Made in frame 30, they
        // update in frames 31 to 49, which gives the 19 passes counted below.
        for (int i = 0; i < 200; ++i) {
            tweens.Value(notes.test.owner, 0.0f, 1.0f, 1.0f).OnUpdate([&notes](float) { ++notes.crowd; });
        }
        tweens.Value(notes.test.owner, 10.0f, 20.0f, 0.25f)
            .OnUpdate([&notes](float v) {
                if (v == 10.0f) notes.Record("second starts");
            })
            .OnComplete([&notes] { notes.Record("second done"); });
        notes.Record("first done");
    });
    frames.Run(50);
    EXPECT_THAT(notes.events, ElementsAre("first done@30", "second starts@31", "second done@46"));
    EXPECT_EQ(notes.crowd, 200 * 19);
}

TEST_F(TweenTest, StaleHandleDoesNotReachTheTweenThatReusedItsSlot) {
    TweenHandle first = tweens().Value(owner, 0.0f, 1.0f, 0.5f);
    tweens().Kill(first);
    w.Frames(1);
    TweenHandle second = tweens().Value(owner, 0.0f, 1.0f, 0.5f);
    ASSERT_EQ(second.slot, first.slot) << "the test needs the slot to be reused";
    // Both handles name the same slot, so a handle must carry something more to tell that its
    // tween is gone. Killing through the old one must change nothing.
    tweens().Kill(first);
    EXPECT_FALSE(tweens().IsRunning(first));
    EXPECT_TRUE(tweens().IsRunning(second));
}

TEST_F(TweenTest, MisuseIsCaught) {
    ThrowingChecks checks;
    // In turn: a negative duration, zero loops, endless loops of no length, which would never
    // finish, and a moment outside 0 to 1.
    EXPECT_THROW(tweens().Value(owner, 0.0f, 1.0f, -1.0f), std::logic_error);
    EXPECT_THROW(tweens().Value(owner, 0.0f, 1.0f, 1.0f).Loops(0), std::logic_error);
    EXPECT_THROW(tweens().Value(owner, 0.0f, 1.0f, 0.0f).Loops(-1), std::logic_error);
    EXPECT_THROW(tweens().Value(owner, 0.0f, 1.0f, 1.0f).At(1.5f, [] {}), std::logic_error);
    // The builder is held past the first frame, when the tween has begun.
    TweenBuilder kept = tweens().Value(owner, 0.0f, 1.0f, 1.0f);
    w.Frames(1);
    EXPECT_THROW(kept.Ease(Easing::OutBack), std::logic_error) << "a tween is set up before it begins";
}

TEST(ShownForSecondsTest, AHiddenLayerHoldsTheNoticeAndShowingItAgainStartsItOver) {
    struct Case {
        const char* name;
        std::function<void(PanelScene&)> interrupt;
        double shownAfterInterrupt;  // seconds the notice still shows once the interruption ends
    };
    // The two seconds keep running while the layer is hidden: 1 s shown and 0.5 s hidden leave 0.5
    // s. Switching the panel itself off and on begins a new count, so the full 2 s follow.
    const Case cases[] = {
        {"its layer hidden and shown again",
         [](PanelScene& s) {
             s.canvas.SetActive(false);
             s.w.Seconds(0.5);
             s.canvas.SetActive(true);
         },
         0.5},
        {"shown again by itself",
         [](PanelScene& s) {
             s.panel.SetActive(false);
             s.panel.SetActive(true);
         },
         2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelScene scene;
        scene.panel.AddComponent<ShownForSeconds>().seconds = 2.0f;
        scene.w.Seconds(1.0);
        c.interrupt(scene);
        // Looks 0.2 s before and 0.2 s after the expected moment. ActiveSelf is read because the
        // panel's own switch is what the component turns off.
        scene.w.Seconds(c.shownAfterInterrupt - 0.2);
        EXPECT_TRUE(scene.panel.ActiveSelf());
        scene.w.Seconds(0.4);
        EXPECT_FALSE(scene.panel.ActiveSelf());
    }
}

}  // namespace
}  // namespace engine
