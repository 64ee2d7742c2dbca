/*
 * Records every lifecycle callback of Recorder components in one journal and compares it with the
 * expected order. A test builds objects, runs frames or switches things on and off, and takes the
 * journal, which empties it for the next step. Between them the tests cover waking, starting,
 * physics steps, activation, destruction and the application's pause. What matters throughout is
 * which callbacks run inside the call that causes them and which wait for a frame.
 */
#include "support/Recorder.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

struct LifecycleTest : ::testing::Test {
    std::vector<std::string> journal;  // outlives the world, whose teardown still records
    TestWorld w;

    // All recorders write to the same journal, so it shows the order between objects as well as
    // within one. The label comes first in each entry, as in "A1.Awake".
    Recorder& Add(GameObject& object, const std::string& label) {
        return object.AddComponent<Recorder>(journal, label);
    }
    // Hands over the entries and leaves the journal empty, so the next check sees only what
    // happened since.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    // The journal without physics steps, whose count per frame depends on the step accumulator.
    std::vector<std::string> TakeFrameCallbacks() {
        std::vector<std::string> all = Take();
        std::erase_if(all, [](const std::string& s) { return s.ends_with("FixedUpdate"); });
        return all;
    }
};

TEST_F(LifecycleTest, TwoObjectsCreatedTogetherWakeInCreationOrderThenStartBeforeTheFirstUpdate) {
    GameObject& a = w.world.CreateObject("A");
    GameObject& b = w.world.CreateObject("B");
    Add(a, "A1");
    Add(a, "A2");
    Add(b, "B1");
    EXPECT_TRUE(journal.empty()) << "nothing wakes inside AddComponent, so a builder can wire fields first";

    w.Frames(1);
    // 1/60 s is less than one physics step, so the first frame has no FixedUpdate.
    EXPECT_THAT(Take(),
                ElementsAre("A1.Awake", "A1.OnEnable", "A2.Awake", "A2.OnEnable", "B1.Awake", "B1.OnEnable",
                            "A1.Start", "A2.Start", "B1.Start", "A1.Update", "A2.Update", "B1.Update",
                            "A1.LateUpdate", "A2.LateUpdate", "B1.LateUpdate"));
}

TEST_F(LifecycleTest, PhysicsStepsRunBeforeUpdateAtTheirOwnRate) {
    GameObject& a = w.world.CreateObject("A");
    Add(a, "A");
    // The steps come from the time saved up over the frames: the first frame is too short for one,
    // each of the next five completes one, and the sixth frame only just reaches the fifth step.
    // The count is therefore sensitive to rounding in the accumulator.
    w.Frames(6);  // 0.1 s of frames holds exactly five steps of 0.02 s
    std::vector<std::string> all = Take();
    EXPECT_EQ(std::count(all.begin(), all.end(), "A.FixedUpdate"), 5);
    EXPECT_EQ(std::count(all.begin(), all.end(), "A.Update"), 6);
    // With a single component in the world nothing else can come between a frame's last physics
    // step and its Update, so the next entry shows the order directly.
    auto firstFixed = std::find(all.begin(), all.end(), "A.FixedUpdate");
    ASSERT_NE(firstFixed, all.end());
    EXPECT_EQ(*(firstFixed + 1), "A.Update") << "a frame runs its physics steps before Update";
}

TEST_F(LifecycleTest, ActivationAndEnablingDriveTheCallbacks) {
    struct Case {
        const char* what;
        std::function<void(GameObject&, Recorder&)> act;
        std::vector<std::string> expected;
    };
    // A callback marks a change of the effective state, not a call. A component that is already
    // disabled gets no second OnDisable when its object goes inactive, and switching off the
    // parent reaches the child just as its own switch does. Destruction disables first and then
    // destroys.
    const std::vector<Case> cases = {
        {"deactivate", [](GameObject& o, Recorder&) { o.SetActive(false); }, {"R.OnDisable"}},
        {"reactivate",
         [](GameObject& o, Recorder&) {
             o.SetActive(false);
             o.SetActive(true);
         },
         {"R.OnDisable", "R.OnEnable"}},
        {"disable component", [](GameObject&, Recorder& r) { r.SetEnabled(false); }, {"R.OnDisable"}},
        {"disable then deactivate",
         [](GameObject& o, Recorder& r) {
             r.SetEnabled(false);
             o.SetActive(false);
         },
         {"R.OnDisable"}},
        {"deactivate parent",
         [](GameObject& o, Recorder&) { o.parent()->SetActive(false); },
         {"R.OnDisable"}},
        {"destroy", [](GameObject& o, Recorder&) { o.world().Destroy(o); }, {"R.OnDisable", "R.OnDestroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& parent = w.world.CreateObject("Parent");
        GameObject& object = w.world.CreateObject("Object", &parent);
        Recorder& recorder = Add(object, "R");
        // Lets the recorder wake, then drops those entries, so that only the effects of `act` are
        // compared.
        w.Frames(1);
        Take();
        c.act(object, recorder);
        w.Frames(1);
        std::vector<std::string> got = Take();
        // Removes FixedUpdate and LateUpdate too, as both end in "Update". How many of these run
        // is not the point here.
        std::erase_if(got, [](const std::string& s) { return s.ends_with("Update"); });
        EXPECT_THAT(got, ElementsAreArray(c.expected));
        // Takes the child along with it if it is still there, and the entries from this teardown
        // are thrown away so that the next case starts clean.
        w.world.Destroy(parent);
        w.Frames(1);
        Take();
    }
}

TEST_F(LifecycleTest, ComponentOnAnInactiveObjectWakesWhenTheObjectFirstBecomesActive) {
    GameObject& panel = w.world.CreateObject("Panel");
    // Switched off before the first frame, so the recorder has not woken yet, and it stays asleep
    // for as long as the object is inactive.
    panel.SetActive(false);
    Add(panel, "P");
    w.Frames(3);
    EXPECT_TRUE(Take().empty());

    panel.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("P.Awake", "P.OnEnable")) << "activation wakes at once";
    // Start is not part of activation: it waits for the next frame and comes just before the first
    // Update.
    w.Frames(1);
    EXPECT_THAT(TakeFrameCallbacks(), ElementsAre("P.Start", "P.Update", "P.LateUpdate"));
}

TEST_F(LifecycleTest, AnOnEnableThatActivatesAnotherHierarchyLeavesTheRestOfItsOwnToComeAfter) {
    // Activates another object from inside its own OnEnable, so one activation is nested in the
    // other.
    struct Opener : Component {
        GameObject* other = nullptr;
        void OnEnable() override { other->SetActive(true); }
    };
    GameObject& menu = w.world.CreateObject("Menu");
    GameObject& first = w.world.CreateObject("First", &menu);
    GameObject& last = w.world.CreateObject("Last", &menu);
    GameObject& popup = w.world.CreateObject("Popup");
    GameObject& button = w.world.CreateObject("Button", &popup);
    Add(menu, "Menu");
    first.AddComponent<Opener>().other = &popup;
    Add(last, "Last");
    Add(popup, "Popup");
    Add(button, "Button");
    // Both trees are switched off before any frame, so all their components are still asleep and
    // the first activation shows Awake as well as OnEnable.
    for (GameObject* object : {&menu, &popup}) object->SetActive(false);
    w.Frames(1);

    // The walk goes Menu, First, Last. Opener on First opens the popup in the middle of it, and
    // Popup and Button wake completely before the walk returns to Last. Code that walks a
    // hierarchy must therefore cope with another activation running inside it.
    menu.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("Menu.Awake", "Menu.OnEnable", "Popup.Awake", "Popup.OnEnable",
                                    "Button.Awake", "Button.OnEnable", "Last.Awake", "Last.OnEnable"));
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsInTheNextFrame) {
    struct Spawner : Component {
        std::vector<std::string>* journal = nullptr;
        bool spawned = false;
        void Update() override {
            // Without this flag each Update would add another recorder, and the second frame would
            // show more than the first one's start.
            if (spawned) return;
            spawned = true;
            // Adds to the same object whose Update is running, so the set of components grows
            // while the frame is going through it. The new one wakes before that frame ends but is
            // started and updated only in the next.
            gameObject().AddComponent<Recorder>(*journal, "Late");
        }
    };
    GameObject& object = w.world.CreateObject("Spawner");
    object.AddComponent<Spawner>().journal = &journal;
    w.Frames(1);
    EXPECT_THAT(Take(), ElementsAre("Late.Awake", "Late.OnEnable"));
    w.Frames(1);
    EXPECT_THAT(TakeFrameCallbacks(), ElementsAre("Late.Start", "Late.Update", "Late.LateUpdate"));
}

TEST_F(LifecycleTest, ApplicationPauseReachesOnlyActiveEnabledComponents) {
    GameObject& shown = w.world.CreateObject("Shown");
    GameObject& hidden = w.world.CreateObject("Hidden");
    Add(shown, "S");
    Add(hidden, "H");
    // Both objects wake first, so the silence of the hidden one comes from being inactive and not
    // from never having woken. Its OnDisable entry is dropped by Take.
    w.Frames(1);
    hidden.SetActive(false);
    Take();
    // No frame is run after these calls: the callbacks arrive inside them, as they must when the
    // application is about to stop running frames.
    w.world.SetApplicationPaused(true);
    w.world.SetApplicationPaused(false);
    EXPECT_THAT(Take(), ElementsAre("S.Pause", "S.Resume"));
}

}  // namespace
}  // namespace engine::testing
