/*
 * Schedules named calls on a component and steps the world to see which of them fire, when and in
 * what order. Each call appends its label to a shared list, which is then compared with the
 * expected one. The delays run in scaled game time, and a call belongs to the component that
 * scheduled it. The last tests change the schedule from inside a running call.
 */
#include "support/TestWorld.h"

#include <gmock/gmock.h>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

struct Host : Component {};

struct DelayedCallsTest : ::testing::Test {
    TestWorld w;
    GameObject& object = w.world.CreateObject("Host");
    Host& host = object.AddComponent<Host>();
    std::vector<std::string> fired;

    // The label is moved into the returned function, so it outlives the argument. The function
    // also keeps a pointer to the fixture and may run only while that exists.
    std::function<void()> Note(std::string what) {
        return [this, what = std::move(what)] { fired.push_back(what); };
    }
};

TEST_F(DelayedCallsTest, FireInDueTimeThenScheduleOrderAfterScaledSeconds) {
    // Scheduled out of due order on purpose. "b" and "c" are both due at 0.5 s, so only the order
    // of these calls decides between them. The checks fall at 0.2, 0.3 and 0.55 s.
    host.Invoke("b", 0.5f, Note("b"));
    host.Invoke("a", 0.25f, Note("a"));
    host.Invoke("c", 0.5f, Note("c"));
    w.Seconds(0.2);
    EXPECT_TRUE(fired.empty());
    w.Seconds(0.1);
    EXPECT_THAT(fired, ElementsAre("a"));
    w.Seconds(0.25);
    EXPECT_THAT(fired, ElementsAre("a", "b", "c"));
}

TEST_F(DelayedCallsTest, StandStillWhileTheTimeScaleIsTiny) {
    host.Invoke("panel", 2.5f, Note("panel"));
    w.world.time().SetTimeScale(0.000001f);
    // A minute at this scale is only 0.00006 s of game time, far from the 2.5 s needed. The 2.6 s
    // at normal speed then have to supply practically the whole delay.
    w.Seconds(60);
    EXPECT_TRUE(fired.empty());
    w.world.time().SetTimeScale(1.0f);
    w.Seconds(2.6);
    EXPECT_THAT(fired, ElementsAre("panel"));
}

TEST_F(DelayedCallsTest, CancelByNameOrAllLeavesTheOthers) {
    struct Case {
        const char* what;
        std::function<void(Host&)> cancel;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"by name", [](Host& h) { h.CancelInvoke("x"); }, {"y"}},
        {"unknown name", [](Host& h) { h.CancelInvoke("never scheduled"); }, {"x", "x", "y"}},
        {"all", [](Host& h) { h.CancelInvoke(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fired.clear();
        // Two calls share the name "x": cancelling by name drops both, and without a cancel both
        // fire.
        host.Invoke("x", 0.1f, Note("x"));
        host.Invoke("x", 0.2f, Note("x"));
        host.Invoke("y", 0.3f, Note("y"));
        EXPECT_TRUE(host.IsInvoking("x"));
        c.cancel(host);
        // Runs past the latest delay of 0.3 s, so nothing is left pending for the next case, which
        // uses the same host.
        w.Seconds(0.5);
        EXPECT_EQ(fired, c.expected);
        EXPECT_FALSE(host.IsInvoking("x"));
    }
}

TEST_F(DelayedCallsTest, SurviveDeactivationAndDisablingButDieWithTheComponent) {
    // Neither switching off the component nor its object stops the clock of a pending call. Only
    // destroying the component drops it, and the pending count shows that nothing stays behind in
    // the queue.
    host.Invoke("kept", 0.1f, Note("kept"));
    host.SetEnabled(false);
    object.SetActive(false);
    w.Seconds(0.2);
    EXPECT_THAT(fired, ElementsAre("kept"));

    object.SetActive(true);
    host.Invoke("lost", 0.1f, Note("lost"));
    w.world.Destroy(host);
    w.Seconds(0.2);
    EXPECT_THAT(fired, ElementsAre("kept"));
    EXPECT_EQ(w.world.delayedCalls().PendingCount(), 0u);
}

TEST_F(DelayedCallsTest, ACallScheduledDuringAFrameIsDueAtTheNextFrameAtTheEarliest) {
    uint64_t scheduledIn = 0, firedIn = 0;
    // Both delays are zero, yet the inner call waits for the next frame. If it could run in the
    // same pass, a call that keeps scheduling itself would never let the frame end.
    host.Invoke("first", 0.0f, [&] {
        scheduledIn = w.world.time().frameCount();
        host.Invoke("second", 0.0f, [&] { firedIn = w.world.time().frameCount(); });
    });
    w.Frames(3);
    EXPECT_EQ(firedIn, scheduledIn + 1);
}

TEST_F(DelayedCallsTest, WorkDoneFromInsideACallIsQueuedNotACrash) {
    GameObject& other = w.world.CreateObject("Other");
    Host& otherHost = other.AddComponent<Host>();
    otherHost.Invoke("doomed", 0.2f, Note("doomed"));
    // The running call must survive its own cancelling and the destruction of its object: its
    // captures are still used on the lines after. Destruction waits until the call is over, so the
    // object is still found there, while "again", due at about 0.2 s, is lost with the host.
    // "doomed" is cancelled 0.1 s before it is due.
    host.Invoke("self", 0.1f, [&] {
        fired.push_back("self");
        host.CancelInvoke("self");  // cancelling the call that is running
        host.Invoke("again", 0.1f, Note("again"));
        otherHost.CancelInvoke("doomed");
        w.world.Destroy(object);  // destroying its own object
        fired.push_back(Ref<GameObject>(object) ? "object still there" : "object gone");
    });
    w.Seconds(0.5);
    EXPECT_THAT(fired, ElementsAre("self", "object still there"));
    EXPECT_EQ(w.world.Find("Host"), nullptr);
}

}  // namespace
}  // namespace engine::testing
