/*
 * Exercises object lifetime, activation, lookup and parenting through a World that TestWorld steps
 * by frames or seconds. Destroy leaves its target alive until a frame ends, so the tests advance
 * time between the call and the check. Ref handles are the probes for this: they read false once
 * their target is gone, so they may be held past the destruction, where a plain reference would
 * dangle. The tests share nothing but the installed assert handler, which the last one swaps and
 * puts back.
 */
#include "support/Recorder.h"
#include "support/TestWorld.h"

#include "engine/core/Assert.h"

#include <gmock/gmock.h>
#include <glm/gtc/epsilon.hpp>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

struct Host : Component {};

TEST(ObjectsTest, DestructionTakesEffectAtTheEndOfTheFrameAndHandlesThenReadEmpty) {
    TestWorld w;
    GameObject& parent = w.world.CreateObject("Parent");
    GameObject& child = w.world.CreateObject("Child", &parent);
    Ref<GameObject> parentRef = parent;
    Ref<GameObject> childRef = child;
    Ref<Host> hostRef = child.AddComponent<Host>();
    w.Frames(1);

    // Calls Destroy from inside Update, so the handle can be read again in the same frame, before
    // the removal takes effect.
    struct Destroyer : Component {
        Ref<GameObject> target;
        bool seenAfterDestroy = false;
        void Update() override {
            // The handle reads empty once the parent is gone, so a later frame returns here
            // instead of dereferencing it.
            if (!target) return;
            world().Destroy(*target);
            seenAfterDestroy = static_cast<bool>(target);
        }
    };
    auto& destroyer = w.world.CreateObject("Destroyer").AddComponent<Destroyer>();
    destroyer.target = parentRef;
    w.Frames(1);

    EXPECT_TRUE(destroyer.seenAfterDestroy) << "the object lives until the end of the frame";
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(hostRef) << "components go with their object";
    // Of Parent, Child and Destroyer only the last is left, so the child's removal is counted too.
    EXPECT_EQ(w.world.objectCount(), 1u);
}

TEST(ObjectsTest, DelayedDestructionWaitsScaledSeconds) {
    TestWorld w;
    GameObject& object = w.world.CreateObject("Coin");
    Ref<GameObject> ref = object;
    w.world.Destroy(object, 0.5f);
    // 0.4 s is short of the 0.5 s delay and 0.4 + 0.2 = 0.6 s is past it, so neither check depends
    // on the exact frame of the deadline.
    w.Seconds(0.4);
    EXPECT_TRUE(ref);
    w.Seconds(0.2);
    EXPECT_FALSE(ref);
}

TEST(ObjectsTest, DestroyingAComponentLeavesItsObject) {
    // Declared before the world, so that it outlives the recorder that writes to it.
    std::vector<std::string> journal;
    TestWorld w;
    GameObject& object = w.world.CreateObject("Bus");
    Ref<Recorder> recorder = object.AddComponent<Recorder>(journal, "R");
    w.Frames(1);
    journal.clear();
    w.world.Destroy(*recorder);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr) << "a component being destroyed is no longer found";
    w.Frames(1);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(w.world.Find("Bus"), &object);
    // The component may still be updated in the frame that removes it. The suffix also matches
    // names such as LateUpdate, which leaves the lifecycle calls in their order.
    std::erase_if(journal, [](const std::string& s) { return s.ends_with("Update"); });
    EXPECT_THAT(journal, ElementsAre("R.OnDisable", "R.OnDestroy"));
}

TEST(ObjectsTest, OnDestroyMayDestroyAndCreateMore) {
    TestWorld w;
    // Destroys and creates objects while the world is itself destroying. One frame follows the
    // Destroy of A, so B has to go in that same frame.
    struct Chain : Component {
        Ref<GameObject> next;
        void OnDestroy() override {
            if (next) world().Destroy(*next);
            world().CreateObject("Debris");
        }
    };
    GameObject& a = w.world.CreateObject("A");
    GameObject& b = w.world.CreateObject("B");
    a.AddComponent<Chain>().next = b;
    w.Frames(1);
    w.world.Destroy(a);
    w.Frames(1);
    EXPECT_EQ(w.world.Find("A"), nullptr);
    EXPECT_EQ(w.world.Find("B"), nullptr);
    EXPECT_NE(w.world.Find("Debris"), nullptr);
}

TEST(ObjectsTest, ActiveInHierarchyFollowsTheParentChain) {
    TestWorld w;
    GameObject& root = w.world.CreateObject("Root");
    GameObject& panel = w.world.CreateObject("Panel", &root);
    GameObject& button = w.world.CreateObject("Button", &panel);
    struct Case {
        bool root, panel, button, buttonInHierarchy;
    };
    // The rows run in order on the same three objects and set all three flags, so the last row
    // also shows that everything comes back after being off.
    for (const Case& c : std::vector<Case>{{true, true, true, true},
                                           {false, true, true, false},
                                           {true, false, true, false},
                                           {true, true, false, false},
                                           {true, true, true, true}}) {
        root.SetActive(c.root);
        panel.SetActive(c.panel);
        button.SetActive(c.button);
        EXPECT_EQ(button.ActiveInHierarchy(), c.buttonInHierarchy);
        EXPECT_EQ(button.ActiveSelf(), c.button);
    }
    GameObject& hidden = w.world.CreateObject("Hidden");
    hidden.SetActive(false);
    // The last row left the button active, so a false result can come only from the new parent.
    button.SetParent(&hidden);
    EXPECT_FALSE(button.ActiveInHierarchy()) << "moving under an inactive parent deactivates";
}

TEST(ObjectsTest, FindsByNamePathAndTagAmongActiveObjectsOnly) {
    TestWorld w;
    GameObject& canvas = w.world.CreateObject("Canvas");
    GameObject& panel = w.world.CreateObject("levelCompleteMenu", &canvas);
    GameObject& next = w.world.CreateObject("nextbutton", &panel);
    GameObject& finish = w.world.CreateObject("FinishPoint");
    finish.tag = "Finish";

    EXPECT_EQ(w.world.Find("nextbutton"), &next);
    EXPECT_EQ(w.world.Find("Canvas/levelCompleteMenu/nextbutton"), &next);
    // This path is relative to the canvas and leaves its name out; the world's path starts with
    // it.
    EXPECT_EQ(canvas.Find("levelCompleteMenu/nextbutton"), &next);
    EXPECT_EQ(w.world.FindWithTag("Finish"), &finish);
    panel.SetActive(false);
    // The button's own flag is still on; it is skipped because its parent is inactive.
    EXPECT_EQ(w.world.Find("nextbutton"), nullptr);
    EXPECT_EQ(canvas.Find("levelCompleteMenu/nextbutton"), &next) << "a child path finds inactive children";
    finish.SetActive(false);
    EXPECT_EQ(w.world.FindWithTag("Finish"), nullptr);
}

TEST(ObjectsTest, ComponentLookupsWalkTheHierarchy) {
    TestWorld w;
    GameObject& bus = w.world.CreateObject("Bus");
    GameObject& door = w.world.CreateObject("Door", &bus);
    GameObject& hinge = w.world.CreateObject("Hinge", &door);
    // Door has no Host itself, so it shows which way each lookup walks; Hinge shows that the
    // search starts at the object asked.
    Host& onBus = bus.AddComponent<Host>();
    Host& onHinge = hinge.AddComponent<Host>();
    EXPECT_EQ(hinge.GetComponentInParent<Host>(), &onHinge);
    EXPECT_EQ(door.GetComponentInParent<Host>(), &onBus);
    EXPECT_EQ(door.GetComponentInChildren<Host>(), &onHinge);
    hinge.SetActive(false);
    EXPECT_EQ(door.GetComponentInChildren<Host>(), nullptr);
    EXPECT_EQ(door.GetComponentInChildren<Host>(true), &onHinge);
    EXPECT_EQ(bus.GetComponentsInChildren<Host>(true).size(), 2u);
    EXPECT_EQ(w.world.FindObjectOfType<Host>(), &onBus);
}

TEST(ObjectsTest, TransformsComposeThroughParents) {
    TestWorld w;
    GameObject& bus = w.world.CreateObject("Bus");
    GameObject& seat = w.world.CreateObject("Seat", &bus);
    bus.transform.SetPosition({10, 0, 0});
    bus.transform.SetEulerAngles({0, 90, 0});    // facing +X
    // The turn carries local (0, 1, 2) to (2, 1, 0), and adding the bus's (10, 0, 0) gives (12, 1,
    // 0).
    seat.transform.SetLocalPosition({0, 1, 2});  // two metres ahead, one up

    auto near = [](glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); };
    EXPECT_TRUE(near(bus.transform.forward(), {1, 0, 0}));
    EXPECT_TRUE(near(seat.transform.position(), {12, 1, 0}));

    seat.SetParent(nullptr, true);
    EXPECT_TRUE(near(seat.transform.position(), {12, 1, 0})) << "world pose kept";
    // Without a parent the seat's local values equal its world ones. They are kept as numbers, so
    // they now count from the bus and the seat moves in the world.
    seat.SetParent(&bus, false);
    EXPECT_TRUE(near(seat.transform.localPosition(), {12, 1, 0})) << "local values kept";

    GameObject& camera = w.world.CreateObject("Camera");
    camera.transform.SetPosition({0, 0, 0});
    camera.transform.LookAt({0, 0, -5});
    EXPECT_TRUE(near(camera.transform.forward(), {0, 0, -1}));
    EXPECT_TRUE(near(camera.transform.up(), {0, 1, 0}));
}

TEST(ObjectsTest, ParentingBelowItselfIsAProgrammerError) {
    TestWorld w;
    GameObject& a = w.world.CreateObject("A");
    GameObject& b = w.world.CreateObject("B", &a);
    // Throwing turns the failed assert into something the test can catch. The handler returned is
    // the one replaced, and it must be put back for the tests that follow.
    AssertHandler previous = SetAssertHandler(
        [](std::string_view message, const char*, int) { throw std::logic_error(std::string(message)); });
    EXPECT_THROW(a.SetParent(&b), std::logic_error);
    SetAssertHandler(std::move(previous));
}

}  // namespace
}  // namespace engine::testing
