/*
 * Checks coroutines that run on a component: when each kind of wait resumes, how a routine is
 * stopped, and what happens when it cannot start or throws. The routines are local lambdas that
 * record their progress in a list of steps or a tick counter, and the tests compare that record
 * after running a known number of frames. StartCoroutine runs a routine at once up to its first
 * wait, so the first entry or tick comes before a frame has run. Several tests end by checking
 * that no routine is left running.
 */
#include "support/TestWorld.h"

#include "engine/core/Routine.h"

#include <gmock/gmock.h>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

struct Host : Component {};

struct RoutinesTest : ::testing::Test {
    TestWorld w;
    // The host below is built from this object, and members are initialised in declaration order,
    // so this line must stay above it.
    GameObject& object = w.world.CreateObject("Host");
    Host& host = object.AddComponent<Host>();
    std::vector<std::string> steps;

    // One frame runs first so that the tests begin with an object already taken in by the world.
    void SetUp() override { w.Frames(1); }
};

TEST_F(RoutinesTest, ScaledWaitsStandStillAtATinyTimeScaleWhileRealTimeWaitsGoOn) {
    // The captures live in the lambda object and not in the coroutine, so the lambda is kept in a
    // named local that outlasts the frames run below. Starting a temporary lambda with captures
    // would leave the routine reading a dead object.
    auto scaled = [this]() -> Routine {
        co_await WaitForSeconds(1.0f);
        steps.push_back("scaled");
    };
    auto real = [this]() -> Routine {
        co_await WaitForSecondsRealtime(1.0f);
        steps.push_back("real");
    };
    host.StartCoroutine(scaled());
    host.StartCoroutine(real());
    w.world.time().SetTimeScale(0.000001f);
    w.Seconds(1.1);
    EXPECT_THAT(steps, ElementsAre("real"));
    // Hardly any of the scaled second has passed by now, so 1.1 s at normal speed is needed to
    // finish it.
    w.world.time().SetTimeScale(1.0f);
    w.Seconds(1.1);
    EXPECT_THAT(steps, ElementsAre("real", "scaled"));
}

TEST_F(RoutinesTest, EveryKindOfWaitResumesInItsOwnPass) {
    bool flag = false;
    auto routine = [&]() -> Routine {
        steps.push_back("started");
        co_await NextFrame{};
        steps.push_back("next frame");
        co_await WaitUntil([&] { return flag; });
        steps.push_back("condition");
        co_await WaitForEndOfFrame{};
        steps.push_back("end of frame");
        co_await WaitForFixedUpdate{};
        steps.push_back("physics step");
    };
    // Marks the LateUpdate pass in the same list, so the order of resumes can be read against it.
    struct Late : Component {
        std::vector<std::string>* steps = nullptr;
        void LateUpdate() override { steps->push_back("late update"); }
    };
    object.AddComponent<Late>().steps = &steps;
    // Lets the new component go through its first frame, then drops what it recorded.
    w.Frames(1);
    steps.clear();

    host.StartCoroutine(routine());
    EXPECT_THAT(steps, ElementsAre("started")) << "a routine runs at once up to its first wait";
    w.Frames(1);
    EXPECT_THAT(steps, ElementsAre("started", "next frame", "late update"));
    steps.clear();
    // The flag is still false, so only the marker records anything in these frames.
    w.Frames(2);
    EXPECT_THAT(steps, ElementsAre("late update", "late update"));
    steps.clear();
    flag = true;
    // One frame serves two waits: the condition resumes before LateUpdate and the end of frame
    // wait after it.
    w.Frames(1);
    EXPECT_THAT(steps, ElementsAre("condition", "late update", "end of frame"));
    steps.clear();
    w.Frames(3);  // at least one physics step in three frames
    EXPECT_THAT(steps, ::testing::Contains("physics step"));
}

TEST_F(RoutinesTest, AwaitingAnotherRoutineResumesWhenItEnds) {
    auto child = [&]() -> Routine {
        steps.push_back("child begins");
        co_await WaitForSeconds(0.1f);
        steps.push_back("child ends");
    };
    auto parent = [&]() -> Routine {
        // Awaiting the child directly runs it as part of the parent, while the second time it is
        // started as a routine of its own and awaited by handle. Both ways must hold the parent
        // until the child ends.
        co_await child();
        steps.push_back("parent resumes");
        RoutineHandle other = host.StartCoroutine(child());
        co_await WaitForRoutine(other);
        steps.push_back("parent done");
    };
    host.StartCoroutine(parent());
    w.Seconds(0.5);
    EXPECT_THAT(steps, ElementsAre("child begins", "child ends", "parent resumes", "child begins",
                                   "child ends", "parent done"));
    EXPECT_EQ(w.world.routines().RunningCount(), 0u);
}

TEST_F(RoutinesTest, StopByHandleByStopAllByDeactivationAndByDestruction) {
    struct Case {
        const char* what;
        std::function<void(Host&, RoutineHandle)> stop;
        // The extra ticks allowed after the stop call. Destroy leaves the object alive for the
        // rest of the frame, so its routine ticks once more.
        int ticksAfterStop;  // destruction waits for the end of the frame
    };
    const std::vector<Case> cases = {
        {"handle", [](Host& h, RoutineHandle r) { h.StopCoroutine(r); }, 0},
        {"stop all", [](Host& h, RoutineHandle) { h.StopAllCoroutines(); }, 0},
        {"deactivate object", [](Host& h, RoutineHandle) { h.gameObject().SetActive(false); }, 0},
        {"deactivate parent", [](Host& h, RoutineHandle) { h.gameObject().parent()->SetActive(false); }, 0},
        {"destroy", [](Host& h, RoutineHandle) { h.world().Destroy(h.gameObject()); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own parent and child, because some cases deactivate or destroy them.
        GameObject& parent = w.world.CreateObject("Parent");
        GameObject& child = w.world.CreateObject("Child", &parent);
        Host& h = child.AddComponent<Host>();
        w.Frames(1);
        int ticks = 0;
        auto loop = [&ticks]() -> Routine {
            while (true) {
                ++ticks;
                co_await NextFrame{};
            }
        };
        RoutineHandle handle = h.StartCoroutine(loop());
        w.Frames(2);
        c.stop(h, handle);
        int before = ticks;
        w.Frames(3);
        EXPECT_EQ(ticks, before + c.ticksAfterStop);
        EXPECT_FALSE(w.world.routines().IsRunning(handle));
        w.world.Destroy(parent);
        w.Frames(1);
    }
}

TEST_F(RoutinesTest, DisablingTheComponentKeepsItsRoutinesRunning) {
    int ticks = 0;
    auto loop = [&ticks]() -> Routine {
        while (true) {
            ++ticks;
            co_await NextFrame{};
        }
    };
    host.StartCoroutine(loop());
    host.SetEnabled(false);
    w.Frames(3);
    // One tick comes from the start itself and three from the frames.
    EXPECT_EQ(ticks, 4);
}

TEST_F(RoutinesTest, StoppingOrDestroyingFromInsideTheRoutineIsQueuedNotACrash) {
    auto selfStopping = [&]() -> Routine {
        steps.push_back("before");
        // The routine is running when it asks to be stopped, so it goes on to its next wait and is
        // never resumed from there.
        host.StopAllCoroutines();
        steps.push_back("runs on to its next wait");
        co_await NextFrame{};
        steps.push_back("never");
    };
    host.StartCoroutine(selfStopping());
    w.Frames(2);
    EXPECT_THAT(steps, ElementsAre("before", "runs on to its next wait"));

    steps.clear();
    auto selfDeactivating = [&]() -> Routine {
        co_await NextFrame{};
        object.SetActive(false);
        w.world.Destroy(object);
        // The object is already inactive, so this start is refused with the error expected below,
        // and the outer routine still carries on. The lambda captures nothing, so a temporary is
        // fine here.
        host.StartCoroutine([]() -> Routine { co_return; }());
        steps.push_back("after");
        co_await NextFrame{};
        steps.push_back("never");
    };
    w.ExpectError("Routine not started");
    host.StartCoroutine(selfDeactivating());
    w.Frames(3);
    EXPECT_THAT(steps, ElementsAre("after"));
    EXPECT_EQ(w.world.routines().RunningCount(), 0u);
}

TEST_F(RoutinesTest, StartingOnAnInactiveObjectIsRefusedWithALogLine) {
    object.SetActive(false);
    w.ExpectError("Routine not started: the object 'Host' is inactive");
    RoutineHandle handle = host.StartCoroutine([]() -> Routine { co_return; }());
    EXPECT_FALSE(handle);
}

TEST_F(RoutinesTest, AnExceptionEndsOnlyThatRoutineWithALogLine) {
    auto throwing = []() -> Routine {
        // The wait moves the throw into a later frame, so the exception is raised while the world
        // resumes the routine and not inside StartCoroutine.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    w.ExpectError("ended by an exception: boom");
    host.StartCoroutine(throwing());
    w.Frames(2);
    EXPECT_EQ(w.world.routines().RunningCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
