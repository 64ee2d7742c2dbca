/*
 * Checks the physics components and queries, and the Bullet world beneath them, by building small
 * scenes, stepping them and comparing positions, speeds and callbacks. Objects are made first and
 * join the simulation when a frame runs, so the tests step at least once before they look. Steps
 * runs one physics step a frame where steps are counted, while Seconds and Frames advance the test
 * world at its own pace. Trigger tests collect callbacks in a list that the TriggerLog components
 * of a scene share, so the list's order is the order of delivery, and small helpers filter it by
 * text or by step.
 */
#include "support/TestWorld.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletBlockPool.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <LinearMath/btAlignedAllocator.h>
#include <gmock/gmock.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <numeric>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

// One callback stored as plain values. Name and tag are strings of its own, because the objects
// may be destroyed before the list is checked. Text() leaves out the step, so the same callback
// compares equal whenever it came, as in "Gate.Enter:BusHull".
struct TriggerEvent {
    std::string receiver;
    std::string phase;
    std::string otherTag;
    uint64_t step;
    std::string Text() const { return receiver + "." + phase + ":" + otherTag; }
};

// Records every trigger callback its object hears, with the physics step it came in.
class TriggerLog : public Component {
public:
    explicit TriggerLog(std::vector<TriggerEvent>& events) : events_(events) {}

    void OnTriggerEnter(Collider& other) override {
        // Noted before the hook runs, so the entry precedes anything the hook sets off and the
        // other side is read before the hook can change it.
        Note("Enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other); }

    // An optional reaction to an enter. It is tested before the call because calling an empty
    // std::function throws.
    std::function<void(Collider&)> onEnter;

private:
    void Note(const char* phase, Collider& other) {
        events_.push_back({gameObject().name, phase, other.gameObject().tag, world().physics().stepCount()});
    }
    // The list belongs to the test and has to outlive the world whose callbacks write to it, so
    // the tests declare it before their TestWorld.
    std::vector<TriggerEvent>& events_;
};

// The enters and exits heard from event `from` on.
std::vector<std::string> EntersAndExitsSince(const std::vector<TriggerEvent>& events, size_t from) {
    std::vector<std::string> texts;
    // `from` is the list's size at an earlier moment; if nothing was added since, the result is
    // empty. Stay is left out because it repeats step after step and would bury the changes.
    for (size_t i = from; i < events.size(); ++i) {
        if (events[i].phase != "Stay") texts.push_back(events[i].Text());
    }
    return texts;
}

// Gives the steps in which one callback came, in order. The text has the form of
// TriggerEvent::Text(), and an empty result means that the callback was not heard.
std::vector<uint64_t> StepsOf(const std::vector<TriggerEvent>& events, const std::string& text) {
    std::vector<uint64_t> steps;
    for (const TriggerEvent& event : events) {
        if (event.Text() == text) steps.push_back(event.step);
    }
    return steps;
}

// The box is a metre thick and centred at y = -0.5, so its top is at y = 0 and a body's resting
// height can be read off its shape. Without a RigidBody it is static.
GameObject& MakeGround(World& world) {
    GameObject& ground = world.CreateObject("Ground");
    ground.transform.SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<BoxCollider>().size = {100.0f, 1.0f, 100.0f};
    return ground;
}

// Makes a dynamic crate from the default box, a metre on edge, so its centre rests at 0.5 on the
// ground. The world owns it; the reference is good until the object is destroyed.
RigidBody& MakeCrate(World& world, const std::string& name, const glm::vec3& position) {
    GameObject& crate = world.CreateObject(name);
    crate.transform.SetPosition(position);
    crate.AddComponent<BoxCollider>();
    return crate.AddComponent<RigidBody>();
}

// Exactly one physics step per frame.
void Steps(TestWorld& w, int count) {
    for (int i = 0; i < count; ++i) w.world.RunFrame(Time::kFixedDeltaTime);
}

TEST(PhysicsBodies, ADroppedBodyComesToRestOnTheGroundAtItsHeight) {
    struct Case {
        const char* what;
        std::function<void(World&)> makeGround;
        std::function<RigidBody&(World&)> makeBody;
        float restingY;  // of the body's object
    };
    // Makes a level terrain. Three by three heights span two cells of 50 m each way, and the
    // object stands at the field's corner, so (-50, 0, -50) brings the middle under the falling
    // body.
    auto heightfield = [](float height) {
        return [height](World& world) {
            GameObject& terrain = world.CreateObject("Terrain");
            terrain.transform.SetPosition({-50.0f, 0.0f, -50.0f});
            auto& field = terrain.AddComponent<HeightfieldCollider>();
            field.columns = 3;
            field.rows = 3;
            field.cellSize = 50.0f;
            field.heights.assign(9, height);
        };
    };
    // Makes a body that is dropped from y = 3. It should rest at half the box's height less the
    // centre's offset: for the raised box 0.5 - 0.25 = 0.25.
    auto withBox = [](glm::vec3 size, glm::vec3 center) {
        return [size, center](World& world) -> RigidBody& {
            GameObject& body = world.CreateObject("Body");
            body.transform.SetPosition({0.0f, 3.0f, 0.0f});
            auto& box = body.AddComponent<BoxCollider>();
            box.size = size;
            box.center = center;
            return body.AddComponent<RigidBody>();
        };
    };
    const std::vector<Case> cases = {
        {"unit box", MakeGround, withBox({1, 1, 1}, {0, 0, 0}), 0.5f},
        {"tall box", MakeGround, withBox({1, 2, 1}, {0, 0, 0}), 1.0f},
        {"box with its centre raised", MakeGround, withBox({1, 1, 1}, {0, 0.25f, 0}), 0.25f},
        {"box on flat terrain", heightfield(0.0f), withBox({1, 1, 1}, {0, 0, 0}), 0.5f},
        {"box on raised terrain", heightfield(2.0f), withBox({1, 1, 1}, {0, 0, 0}), 2.5f},
        {"ball", MakeGround,
         [](World& world) -> RigidBody& {
             GameObject& body = world.CreateObject("Body");
             body.transform.SetPosition({0.0f, 3.0f, 0.0f});
             body.AddComponent<SphereCollider>().radius = 0.5f;
             return body.AddComponent<RigidBody>();
         },
         0.5f},
        {"capsule lying along X", MakeGround,
         [](World& world) -> RigidBody& {
             GameObject& body = world.CreateObject("Body");
             body.transform.SetPosition({0.0f, 3.0f, 0.0f});
             auto& capsule = body.AddComponent<CapsuleCollider>();
             capsule.radius = 0.3f;
             capsule.height = 2.0f;
             // Direction 0 is the X axis. The capsule lies on its side, so it rests at its radius
             // of 0.3 and not at half its height of 1.0.
             capsule.direction = 0;
             return body.AddComponent<RigidBody>();
         },
         0.3f},
        {"box on a child object one metre up", MakeGround,
         [](World& world) -> RigidBody& {
             GameObject& body = world.CreateObject("Body");
             body.transform.SetPosition({0.0f, 3.0f, 0.0f});
             // The body is on the parent and the collider on a child one metre higher. The child's
             // box rests at 0.5, so the parent's origin ends at 0.5 - 1.0 = -0.5, below the
             // ground's surface, where it has no shape to collide.
             RigidBody& rb = body.AddComponent<RigidBody>();
             GameObject& hull = world.CreateObject("Hull", &body);
             hull.transform.SetLocalPosition({0.0f, 1.0f, 0.0f});
             hull.AddComponent<BoxCollider>();
             return rb;
         },
         -0.5f},
        {"box on an object scaled twice", MakeGround,
         [](World& world) -> RigidBody& {
             GameObject& body = world.CreateObject("Body");
             body.transform.SetPosition({0.0f, 3.0f, 0.0f});
             // The scale makes the default box two metres on edge, so half its height is 1.0.
             body.transform.SetLocalScale(glm::vec3(2.0f));
             body.AddComponent<BoxCollider>();
             return body.AddComponent<RigidBody>();
         },
         1.0f},
        {"convex mesh (a unit cube's corners)", MakeGround,
         [](World& world) -> RigidBody& {
             GameObject& body = world.CreateObject("Body");
             body.transform.SetPosition({0.0f, 3.0f, 0.0f});
             auto& mesh = body.AddComponent<MeshCollider>();
             for (int i = 0; i < 8; ++i) {
                 // The three bits of i choose the signs of x, y and z. For i = 5, binary 101, the
                 // corner is (0.5, -0.5, 0.5).
                 mesh.vertices.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
             }
             mesh.triangles = {0, 1, 2, 4, 5, 6, 0, 1, 4, 2, 3, 6};
             mesh.convex = true;
             return body.AddComponent<RigidBody>();
         },
         0.51f},  // a hull keeps a centimetre of margin outside its points
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        c.makeGround(w.world);
        RigidBody& body = c.makeBody(w.world);
        // The longest drop, 3.5 m for the box on the child object, takes about 0.85 s, so more
        // than two seconds remain for the body to settle before height and speed are checked.
        w.Seconds(3.0);
        EXPECT_NEAR(body.transform().position().y, c.restingY, 0.01f);
        EXPECT_NEAR(glm::length(body.velocity()), 0.0f, 0.01f);
    }
}

TEST(PhysicsBodies, AKinematicBodyFollowsItsTransformAndCarriesADynamicOne) {
    TestWorld w;
    GameObject& lift = w.world.CreateObject("Lift");
    lift.AddComponent<BoxCollider>().size = {4.0f, 0.5f, 4.0f};
    RigidBody& liftBody = lift.AddComponent<RigidBody>();
    liftBody.isKinematic = true;
    // Half the lift's height plus half the crate's, 0.25 + 0.5, puts the crate right on top of the
    // lift, so it is carried and not dropped.
    RigidBody& crate = MakeCrate(w.world, "Crate", {0.0f, 0.75f, 0.0f});
    Steps(w, 10);

    // One metre up at 1 m/s; forces on a kinematic body do nothing.
    for (int i = 1; i <= 50; ++i) {
        liftBody.AddForce({0.0f, 1e6f, 0.0f});
        lift.transform.SetPosition({0.0f, 0.02f * static_cast<float>(i), 0.0f});
        Steps(w, 1);
    }
    EXPECT_FLOAT_EQ(lift.transform.position().y, 1.0f) << "gravity and forces leave a kinematic body alone";
    // The lift's 1.0 plus the same 0.75 between the centres.
    EXPECT_NEAR(crate.transform().position().y, 1.75f, 0.03f) << "the crate rides on the lift";
    // The crate has to take on the lift's speed, 0.02 m in a 0.02 s step, and not merely be pushed
    // up out of it.
    EXPECT_NEAR(crate.velocity().y, 1.0f, 0.1f);

    // The switch is made on a body already in the simulation. A second of free fall covers about
    // 4.9 m, which takes the lift from 1.0 to far below zero.
    liftBody.isKinematic = false;
    Steps(w, 50);
    EXPECT_LT(lift.transform.position().y, 0.0f) << "once dynamic, the lift falls with nothing below it";
}

TEST(PhysicsBodies, FrozenAxesNeitherMoveNorTurn) {
    using C = RigidbodyConstraints;
    struct Case {
        const char* what;
        RigidbodyConstraints constraints;
        // What is expected on each axis: true where the push or gravity has to show, false where
        // the value has to stay exactly zero.
        glm::bvec3 moves;
        glm::bvec3 turns;
    };
    const std::vector<Case> cases = {
        {"nothing frozen", C::None, {true, true, true}, {true, true, true}},
        {"height frozen", C::FreezePositionY, {true, false, true}, {true, true, true}},
        {"only falls", C::FreezePositionX | C::FreezePositionZ, {false, true, false}, {true, true, true}},
        {"rotation frozen", C::FreezeRotation, {true, true, true}, {false, false, false}},
        {"kept upright", C::FreezeRotationX | C::FreezeRotationZ, {true, true, true}, {false, true, false}},
        {"no roll", C::FreezeRotationZ, {true, true, true}, {true, true, false}},
        {"everything frozen", C::FreezeAll, {false, false, false}, {false, false, false}},
    };
    TestWorld w;
    std::vector<RigidBody*> bodies;
    for (size_t i = 0; i < cases.size(); ++i) {
        // The crates are 10 m apart with no ground beneath them, so in the short run nothing
        // touches and the constraints alone make the difference.
        bodies.push_back(&MakeCrate(w.world, cases[i].what, {10.0f * static_cast<float>(i), 50.0f, 0.0f}));
        bodies.back()->constraints = cases[i].constraints;
        // Unequal sides, so that a spin about two axes also pushes on the third.
        bodies.back()->gameObject().GetComponent<BoxCollider>()->size = {2.0f, 0.5f, 1.0f};
    }
    // Lets the bodies join with their constraints. The start is read afterwards, so this step's
    // fall is not counted as movement.
    Steps(w, 1);
    std::vector<glm::vec3> start;
    for (RigidBody* body : bodies) {
        start.push_back(body->transform().position());
        // The push has no y part because gravity supplies that axis: half a second of fall is at
        // least 1.2 m, well over the 0.1 asked.
        body->AddForce({2.0f, 0.0f, 2.0f}, ForceMode::Impulse);
        body->AddTorque({1.0f, 1.0f, 1.0f}, ForceMode::Impulse);
    }
    Steps(w, 25);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        // Frozen axes are compared with exact zero below, since a constraint that merely pulled
        // the body back would leave small remainders.
        const glm::vec3 moved = bodies[i]->transform().position() - start[i];
        const glm::vec3 spin = bodies[i]->angularVelocity();
        for (int axis = 0; axis < 3; ++axis) {
            SCOPED_TRACE(axis);
            if (cases[i].moves[axis])
                EXPECT_GT(std::abs(moved[axis]), 0.1f);
            else
                EXPECT_EQ(moved[axis], 0.0f);
            if (cases[i].turns[axis])
                EXPECT_GT(std::abs(spin[axis]), 0.1f);
            else
                EXPECT_EQ(spin[axis], 0.0f);
        }
    }
}

TEST(PhysicsBodies, AVelocitySetInTheFrameAConstraintChangesFollowsTheNewConstraint) {
    using C = RigidbodyConstraints;
    // Covers both motions the test sets, the speed along x and the spin about y, so each case has
    // the two either kept or removed together.
    const RigidbodyConstraints held = C::FreezePositionX | C::FreezePositionZ | C::FreezeRotationY;
    struct Case {
        const char* what;
        RigidbodyConstraints before;
        RigidbodyConstraints after;
        float sideways;  // m/s along x after the next step
        float spin;      // rad/s about y after the next step
    };
    const std::vector<Case> cases = {
        {"freed, then given its motion back", held, C::None, 3.0f, 2.0f},
        {"held, then pushed", C::None, held, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        RigidBody& body = MakeCrate(w.world, "Crate", {0.0f, 50.0f, 0.0f});
        body.constraints = c.before;
        // Makes the first constraints take hold in the simulation, so that what follows is a
        // change and not the initial setup.
        Steps(w, 1);
        // The constraint and the velocities change with no step between them, so the next step
        // meets both at once. Judged by the old constraints, the freed crate would lose its 3 m/s
        // and the held one would keep them.
        body.constraints = c.after;
        body.SetVelocity({3.0f, 0.0f, 0.0f});
        body.SetAngularVelocity({0.0f, 2.0f, 0.0f});
        Steps(w, 1);
        EXPECT_NEAR(body.velocity().x, c.sideways, 0.01f);
        EXPECT_NEAR(body.angularVelocity().y, c.spin, 0.01f);
    }
}

TEST(PhysicsBodies, MovingTheTransformJumpsTheBodyThereWhileTeleportAlsoStopsIt) {
    struct Case {
        const char* what;
        std::function<void(RigidBody&, const glm::vec3&, const glm::quat&)> move;
        bool keepsVelocity;
    };
    const std::vector<Case> cases = {
        {"transform set by game code",
         [](RigidBody& body, const glm::vec3& p, const glm::quat& r) {
             body.transform().SetPositionAndRotation(p, r);
         },
         true},
        {"Teleport", [](RigidBody& body, const glm::vec3& p, const glm::quat& r) { body.Teleport(p, r); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        RigidBody& body = MakeCrate(w.world, "Crate", {0.0f, 100.0f, 0.0f});
        Steps(w, 25);
        const float fallSpeed = body.velocity().y;
        // Makes sure there is a speed worth keeping, since otherwise the two ways of moving could
        // not be told apart. Half a second of fall gives about -4.9 m/s.
        ASSERT_LT(fallSpeed, -4.0f);

        const glm::vec3 target(10.0f, 20.0f, -5.0f);
        const glm::quat turned = Transform::FromEuler({0.0f, 90.0f, 0.0f});
        c.move(body, target, turned);
        Steps(w, 1);
        // One step of gravity, 9.81 * 0.02 = 0.196 m/s, comes on top in both cases. The position
        // follows from the speed after that change: Teleport ends at 20 - 0.196 * 0.02 = 19.996.
        const float expectedSpeed = (c.keepsVelocity ? fallSpeed : 0.0f) - 9.81f * Time::kFixedDeltaTime;
        EXPECT_NEAR(body.velocity().y, expectedSpeed, 1e-3f);
        const glm::vec3 position = body.transform().position();
        EXPECT_NEAR(position.x, target.x, 1e-4f);
        EXPECT_NEAR(position.y, target.y + expectedSpeed * Time::kFixedDeltaTime, 1e-3f);
        EXPECT_NEAR(position.z, target.z, 1e-4f);
        // A quaternion and its negative are the same rotation, so the size of the dot product is
        // compared and not its sign.
        EXPECT_NEAR(std::abs(glm::dot(body.transform().rotation(), turned)), 1.0f, 1e-5f);
    }
}

TEST(PhysicsBodies, AStaticCollidersFrictionSetsHowMuchABodySlidingOnItSlowsDown) {
    struct Case {
        float friction;
        float speedAfterASecond;  // of a crate set sliding at 5 m/s; body and ground frictions multiply
    };
    // In the second case the product of frictions is 0.25, half of it from the crate's own 0.5.
    // That slows the crate by 0.25 * 9.81 = 2.45 m/s in a second, from 5 to about 2.55, whatever
    // its mass.
    for (const Case c : {Case{0.0f, 5.0f}, Case{0.5f, 5.0f - 0.25f * 9.81f}}) {
        SCOPED_TRACE(c.friction);
        TestWorld w;
        MakeGround(w.world).GetComponent<BoxCollider>()->friction = c.friction;
        RigidBody& crate = MakeCrate(w.world, "Crate", {0.0f, 0.5f, 0.0f});
        // The crate settles into contact first, so friction acts from the start of the measured
        // second.
        Steps(w, 10);
        crate.SetVelocity({5.0f, 0.0f, 0.0f});
        // Rounded, because the quotient may come out a trace below 50 and a plain cast would then
        // give 49 steps.
        Steps(w, static_cast<int>(std::lround(1.0 / Time::kFixedDeltaTime)));
        EXPECT_NEAR(crate.velocity().x, c.speedAfterASecond, 0.1f);
    }
}

TEST(PhysicsBodies, DisabledBodiesAndCollidersLeaveTheWorldAndComeBackWhenEnabled) {
    TestWorld w;
    GameObject& ground = MakeGround(w.world);
    RigidBody& crate = MakeCrate(w.world, "Crate", {0.0f, 0.5f, 0.0f});
    Steps(w, 10);
    const glm::vec3 down(0.0f, -1.0f, 0.0f);
    // Names the first thing a ray down the middle meets: the crate while it is in the world, and
    // the ground once it has gone.
    auto hitName = [&] {
        auto hit = w.world.physics().Raycast({0.0f, 10.0f, 0.0f}, down, 20.0f);
        return hit ? hit->collider->gameObject().name : std::string("nothing");
    };
    EXPECT_EQ(hitName(), "Crate");

    crate.SetEnabled(false);
    // At y = 5 the crate is still below the ray's start at 10, so a collider left behind at the
    // old or the new place would be hit before the ground.
    crate.transform().SetPosition({0.0f, 5.0f, 0.0f});
    Steps(w, 25);
    EXPECT_EQ(hitName(), "Ground") << "the crate's collider left with its body";
    EXPECT_EQ(crate.transform().position().y, 5.0f) << "a disabled body is not simulated";

    crate.SetEnabled(true);
    // Falling the 4.5 m takes about one of these five seconds. The rest lets the crate go to
    // sleep, which the next part needs: taking the ground away has to wake it.
    Steps(w, 250);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.01f) << "back in the world, it falls onto the ground";
    ASSERT_TRUE(crate.IsSleeping());

    ground.GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(w, 25);
    EXPECT_LT(crate.transform().position().y, -0.5f)
        << "with the ground's collider gone, the crate wakes and falls";

    // A static collider that gains a body becomes part of it.
    w.world.Destroy(crate.gameObject());
    // The ground was disabled above and has to be back for the sign to land on.
    ground.GetComponent<BoxCollider>()->SetEnabled(true);
    GameObject& sign = w.world.CreateObject("Sign");
    sign.transform.SetPosition({5.0f, 3.0f, 0.0f});
    sign.AddComponent<BoxCollider>();
    // With a collider and no body the sign is static, so it hangs at its height until it is given
    // one.
    Steps(w, 25);
    EXPECT_EQ(sign.transform.position().y, 3.0f);
    sign.AddComponent<RigidBody>();
    // The drop from 3.0 to 0.5 takes about 0.7 of these three seconds.
    Steps(w, 150);
    EXPECT_NEAR(sign.transform.position().y, 0.5f, 0.01f);
}

TEST(PhysicsBodies, TinyTimeScaleHoldsPhysicsStill) {
    TestWorld w;
    RigidBody& crate = MakeCrate(w.world, "Crate", {0.0f, 100.0f, 0.0f});
    w.Seconds(0.5);
    const uint64_t steps = w.world.physics().stepCount();
    const float height = crate.transform().position().y;
    ASSERT_GT(steps, 0u);

    w.world.time().SetTimeScale(0.000001f);
    // Five seconds at this scale are 5 microseconds of game time, far below one 0.02 s step. No
    // step falls due, so the count and the height are compared exactly.
    w.Seconds(5.0);
    EXPECT_EQ(w.world.physics().stepCount(), steps);
    EXPECT_EQ(crate.transform().position().y, height);

    w.world.time().SetTimeScale(1.0f);
    // The scale is back to 1, so steps fall due again and the crate goes on falling.
    w.Seconds(0.5);
    EXPECT_LT(crate.transform().position().y, height);
}

// A trigger gate and a bus whose collider sits on a child object, each with a TriggerLog.
struct GateScene {
    // The world owns what these pointers refer to; once a test destroys an object, its pointers
    // here must not be used.
    GameObject* gate;
    BoxCollider* gateBox;
    GameObject* bus;
    RigidBody* body;
    GameObject* hull;
    BoxCollider* hullBox;

    GateScene(World& world, std::vector<TriggerEvent>& events, const glm::vec3& busPosition) {
        gate = &world.CreateObject("Gate");
        gate->tag = "Checkpoint";
        gateBox = &gate->AddComponent<BoxCollider>();
        gateBox->isTrigger = true;
        gateBox->size = {2.0f, 2.0f, 2.0f};
        gate->AddComponent<TriggerLog>(events);
        bus = &world.CreateObject("Bus");
        bus->tag = "Bus";
        bus->transform.SetPosition(busPosition);
        body = &bus->AddComponent<RigidBody>();
        // The scene has no ground, so without this the bus would drop out of the gate.
        body->useGravity = false;
        bus->AddComponent<TriggerLog>(events);
        hull = &world.CreateObject("Hull", bus);
        // Differs from the bus's tag, so the log tells which object a callback names: the one with
        // the collider, not the one with the body.
        hull->tag = "BusHull";
        hullBox = &hull->AddComponent<BoxCollider>();
        // The hull and the bus both listen, because a callback goes to the collider's own object
        // and to the object of the body it belongs to.
        hull->AddComponent<TriggerLog>(events);
    }
};

TEST(PhysicsTriggers, EnterStayOnceAStepAndExitReachBothSidesInCreationOrder) {
    std::vector<TriggerEvent> events;
    TestWorld w;
    // Created first, so its events come first, whatever the names.
    GameObject& finish = w.world.CreateObject("Finish");
    finish.tag = "Finish";
    auto& finishBox = finish.AddComponent<BoxCollider>();
    finishBox.isTrigger = true;
    finishBox.size = {2.0f, 2.0f, 2.0f};
    finish.AddComponent<TriggerLog>(events);
    GateScene scene(w.world, events, {-5.0f, 0.0f, 0.0f});
    scene.body->SetVelocity({5.0f, 0.0f, 0.0f});
    w.Seconds(3.0);

    ASSERT_GE(events.size(), 6u);
    std::vector<std::string> firstStep;
    // Finish and Gate have the same place and size, so the bus enters both in one step and the
    // order within that step can be checked.
    for (const TriggerEvent& event : events) {
        if (event.step == events.front().step) firstStep.push_back(event.Text());
    }
    // The trigger made first has its pair delivered first. Within a pair the trigger's object
    // hears it, then the other collider's object, then the object of that collider's body.
    EXPECT_THAT(firstStep,
                ElementsAre("Finish.Enter:BusHull", "Hull.Enter:Finish", "Bus.Enter:Finish",
                            "Gate.Enter:BusHull", "Hull.Enter:Checkpoint", "Bus.Enter:Checkpoint"));

    // The %s is a slot that `named` replaces with a phase by plain text replacement, so one
    // pattern serves for enter, stay and exit.
    for (const std::string receiver : {"Gate.%s:BusHull", "Hull.%s:Checkpoint", "Bus.%s:Checkpoint"}) {
        auto named = [&](const char* phase) {
            std::string text = receiver;
            text.replace(text.find("%s"), 2, phase);
            return text;
        };
        SCOPED_TRACE(named("*"));
        const std::vector<uint64_t> enter = StepsOf(events, named("Enter"));
        const std::vector<uint64_t> exit = StepsOf(events, named("Exit"));
        ASSERT_EQ(enter.size(), 1u);
        ASSERT_EQ(exit.size(), 1u);
        // Two metres of gate and one of bus at 5 m/s: 0.6 s of overlap.
        EXPECT_NEAR(static_cast<double>(exit[0] - enter[0]), 30.0, 1.0);
        // Stay is expected in the steps strictly between the two. With an enter in step 41 and an
        // exit in step 71 that is 71 - 41 - 1 = 29 steps, 42 to 70, with none doubled or left out.
        std::vector<uint64_t> everyStepBetween(exit[0] - enter[0] - 1);
        std::iota(everyStepBetween.begin(), everyStepBetween.end(), enter[0] + 1);
        EXPECT_THAT(StepsOf(events, named("Stay")), ElementsAreArray(everyStepBetween));
    }
}

TEST(PhysicsTriggers, ExitGoesOutWhenEitherSideIsDisabledDeactivatedOrDestroyed) {
    struct Case {
        const char* what;
        std::function<void(World&, GateScene&)> act;
        std::vector<std::string> exits;
    };
    // Who hears the exit depends on who can still listen. Switching off a collider or the body
    // leaves all three logs active. Deactivating or destroying a whole object silences its logs,
    // and for the bus the hull's with them, so the other side alone is told.
    const std::vector<std::string> all = {"Gate.Exit:BusHull", "Hull.Exit:Checkpoint", "Bus.Exit:Checkpoint"};
    const std::vector<std::string> busSide = {"Hull.Exit:Checkpoint", "Bus.Exit:Checkpoint"};
    const std::vector<std::string> gateSide = {"Gate.Exit:BusHull"};
    const std::vector<Case> cases = {
        {"trigger collider disabled", [](World&, GateScene& s) { s.gateBox->SetEnabled(false); }, all},
        {"trigger object deactivated", [](World&, GateScene& s) { s.gate->SetActive(false); }, busSide},
        {"trigger object destroyed", [](World& world, GateScene& s) { world.Destroy(*s.gate); }, busSide},
        {"bus collider disabled", [](World&, GateScene& s) { s.hullBox->SetEnabled(false); }, all},
        {"bus collider destroyed", [](World& world, GateScene& s) { world.Destroy(*s.hullBox); }, all},
        {"bus body disabled", [](World&, GateScene& s) { s.body->SetEnabled(false); }, all},
        {"bus object deactivated", [](World&, GateScene& s) { s.bus->SetActive(false); }, gateSide},
        {"bus object destroyed", [](World& world, GateScene& s) { world.Destroy(*s.bus); }, gateSide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TriggerEvent> events;
        TestWorld w;
        GateScene scene(w.world, events, {0.0f, 0.0f, 0.0f});
        w.Seconds(3.0);
        // The cases have to start from a sleeping bus, whose overlap must be kept up although it
        // no longer moves.
        ASSERT_TRUE(scene.body->IsSleeping()) << "the bus stands still in the gate";
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().phase, "Stay") << "a sleeping body still stays in the trigger";

        // Marks the end of the list before the act, so that the enters of the setup are not
        // compared.
        const size_t before = events.size();
        c.act(w.world, scene);
        w.Seconds(0.5);
        // Any order is accepted here, since the cases are about who is told and not who is told
        // first.
        EXPECT_THAT(EntersAndExitsSince(events, before), UnorderedElementsAreArray(c.exits));
        EXPECT_NE(events.back().phase, "Stay") << "nothing stays after the exit";
    }
}

TEST(PhysicsTriggers, ACallbackMayDestroyDisableOrMoveTheOtherSide) {
    struct Case {
        const char* what;
        // Runs inside the gate's own enter callback, so the change happens while the events of
        // that step are still being sent.
        std::function<void(World&, Collider& other)> onGateEnter;
        std::vector<std::string> gateHears;
        std::vector<std::string> laterGateHears;  // leaving out Stay
    };
    const std::vector<std::string> enterAndExit = {"Gate.Enter:BusHull", "Gate.Exit:BusHull"};
    const std::vector<std::string> laterEnterAndExit = {"Later.Enter:BusHull", "Later.Exit:BusHull"};
    // The later gate's list shows when a change counts. A destroyed object lives on until the
    // frame ends and a moved one is still taken as inside, so the later gate hears an enter and
    // then an exit. Deactivating or disabling counts at once, so its waiting enter is not sent,
    // and with no enter there is no exit.
    const std::vector<Case> cases = {
        {"destroys the bus",
         [](World& world, Collider& other) { world.Destroy(other.attachedRigidbody()->gameObject()); },
         enterAndExit, laterEnterAndExit},
        {"deactivates the bus",
         [](World&, Collider& other) { other.attachedRigidbody()->gameObject().SetActive(false); },
         enterAndExit,
         {}},
        {"disables the bus collider",
         [](World&, Collider& other) { other.SetEnabled(false); },
         enterAndExit,
         {}},
        {"moves the bus away",
         [](World&, Collider& other) {
             other.attachedRigidbody()->transform().SetPosition({50.0f, 0.0f, 0.0f});
         },
         enterAndExit, laterEnterAndExit},
        {"destroys its own gate",
         [](World& world, Collider&) { world.Destroy(*world.Find("Gate")); },
         {"Gate.Enter:BusHull"},
         {"Later.Enter:BusHull"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TriggerEvent> events;
        TestWorld w;
        GateScene scene(w.world, events, {0.0f, 0.0f, 0.0f});
        // A second gate around the bus, whose events of the same step are sent after the first's.
        GameObject& later = w.world.CreateObject("Later");
        auto& laterBox = later.AddComponent<BoxCollider>();
        laterBox.isTrigger = true;
        laterBox.size = {2.0f, 2.0f, 2.0f};
        later.AddComponent<TriggerLog>(events);
        World& world = w.world;
        scene.gate->GetComponent<TriggerLog>()->onEnter = [&world, &c](Collider& other) {
            c.onGateEnter(world, other);
        };
        w.Seconds(1.0);
        std::vector<std::string> gateHeard;
        std::vector<std::string> laterHeard;
        for (const TriggerEvent& event : events) {
            // The gate's Stay entries are kept, so the expected lists also say that no stay came
            // between its enter and its exit.
            if (event.receiver == "Gate") gateHeard.push_back(event.Text());
            // When the first gate destroys itself, the bus stays in this one for the rest of the
            // second, and its many Stay entries say nothing about the case.
            if (event.receiver == "Later" && event.phase != "Stay") laterHeard.push_back(event.Text());
        }
        EXPECT_THAT(gateHeard, ElementsAreArray(c.gateHears));
        EXPECT_THAT(laterHeard, ElementsAreArray(c.laterGateHears))
            << "once the bus left, the other gate's event of that step is dropped";
    }
}

TEST(PhysicsTriggers, ATriggerReportsOnlyOverlapsWhereASideHasABody) {
    // Solid and Trigger stand for a collider without a RigidBody, which makes it static; the other
    // kinds have a body.
    enum class Kind { Solid, KinematicSolid, DynamicSolid, Trigger, KinematicTrigger };
    struct Case {
        const char* what;
        Kind zone;
        Kind other;
        bool reports;
    };
    const std::vector<Case> cases = {
        {"static trigger, static collider", Kind::Trigger, Kind::Solid, false},
        {"static trigger, kinematic body", Kind::Trigger, Kind::KinematicSolid, true},
        {"static trigger, dynamic body", Kind::Trigger, Kind::DynamicSolid, true},
        {"static trigger, static trigger", Kind::Trigger, Kind::Trigger, false},
        {"static trigger, trigger on a kinematic body", Kind::Trigger, Kind::KinematicTrigger, true},
        {"trigger on a kinematic body, static collider", Kind::KinematicTrigger, Kind::Solid, true},
        {"trigger on a kinematic body, kinematic body", Kind::KinematicTrigger, Kind::KinematicSolid, true},
    };
    auto make = [](World& world, const char* name, Kind kind,
                   std::vector<TriggerEvent>& events) -> GameObject& {
        GameObject& object = world.CreateObject(name);
        object.AddComponent<BoxCollider>().isTrigger =
            kind == Kind::Trigger || kind == Kind::KinematicTrigger;
        if (kind != Kind::Solid && kind != Kind::Trigger) {
            RigidBody& body = object.AddComponent<RigidBody>();
            // DynamicSolid is the one kind with a body that is left to the simulation.
            body.isKinematic = kind != Kind::DynamicSolid;
            body.useGravity = false;
        }
        object.AddComponent<TriggerLog>(events);
        return object;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TriggerEvent> events;
        TestWorld w;
        make(w.world, "Zone", c.zone, events);
        // The boxes are a metre wide and half a metre apart, so they overlap from the first step.
        make(w.world, "Other", c.other, events).transform.SetPosition({0.5f, 0.0f, 0.0f});
        Steps(w, 5);
        // Neither object is given a tag, so the text ends in the default one. A reported overlap
        // must give exactly one enter, even though it lasts for several steps.
        EXPECT_EQ(StepsOf(events, "Zone.Enter:Untagged").size(), c.reports ? 1u : 0u);
    }

    // The parts of one body never trigger each other.
    std::vector<TriggerEvent> events;
    TestWorld w;
    GameObject& bus = make(w.world, "Bus", Kind::KinematicTrigger, events);
    // The hull's solid box lies inside the bus's trigger box. On separate objects this pairing
    // reports, as the cases above show; here both colliders belong to one body.
    w.world.CreateObject("Hull", &bus).AddComponent<BoxCollider>();
    Steps(w, 5);
    EXPECT_THAT(events, IsEmpty());
}

// A ground, a kinematic crate whose collider is on a child object on layer 8, a trigger zone and a
// static mesh tile.
struct QueryScene {
    explicit QueryScene(World& world) {
        MakeGround(world);
        GameObject& crate = world.CreateObject("Crate");
        crate.transform.SetPosition({0.0f, 0.5f, 5.0f});
        // Kinematic, so the crate stays exactly where the expected distances need it.
        crate.AddComponent<RigidBody>().isKinematic = true;
        GameObject& hull = world.CreateObject("CrateHull", &crate);
        // In a layer mask this is the bit 1u << 8. The crate object itself keeps its default
        // layer, so the queries have to go by the layer of the collider's object.
        hull.layer = 8;
        hull.AddComponent<BoxCollider>();
        GameObject& zone = world.CreateObject("Zone");
        zone.transform.SetPosition({0.0f, 0.5f, -5.0f});
        zone.AddComponent<BoxCollider>().isTrigger = true;
        GameObject& tile = world.CreateObject("Tile");
        tile.transform.SetPosition({10.0f, 1.0f, 0.0f});
        auto& mesh = tile.AddComponent<MeshCollider>();
        mesh.vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
        // Two triangles sharing the edge from 0 to 2 make a flat tile, two metres square, at y =
        // 1. Having no thickness, it is hit at that height from above and from below.
        mesh.triangles = {0, 1, 2, 0, 2, 3};
    }
};

TEST(PhysicsQueries, RaycastReportsTheNearestColliderOnTheAskedLayers) {
    constexpr uint32_t all = PhysicsWorld::kAllLayers;
    const glm::vec3 down(0.0f, -1.0f, 0.0f);
    struct Case {
        const char* what;
        glm::vec3 origin;
        glm::vec3 direction;
        float maxDistance;
        uint32_t layerMask;
        bool includeTriggers;
        const char* collider;  // null: no hit
        glm::vec3 normal;
        float distance;
    };
    // Straight down, the distance is the start height less the top of what is hit: 10 for the
    // ground and 10 - 1 = 9 for the crate, the zone and the tile. The sideways direction has
    // length 2, yet 4.5 is expected, the metres from z = 0 to the crate's near face at 5 - 0.5, so
    // distances do not scale with the direction given.
    const std::vector<Case> cases = {
        {"down onto the ground", {0, 10, 0}, down, 100, all, false, "Ground", {0, 1, 0}, 10},
        {"down onto a body's part", {0, 10, 5}, down, 100, all, false, "CrateHull", {0, 1, 0}, 9},
        {"past a layer left out", {0, 10, 5}, down, 100, all & ~(1u << 8), false, "Ground", {0, 1, 0}, 10},
        {"through a trigger", {0, 10, -5}, down, 100, all, false, "Ground", {0, 1, 0}, 10},
        {"onto a trigger when asked", {0, 10, -5}, down, 100, all, true, "Zone", {0, 1, 0}, 9},
        {"down onto a mesh", {10, 10, 0}, down, 100, all, false, "Tile", {0, 1, 0}, 9},
        {"up into a mesh from below", {10, 0.5f, 0}, -down, 100, all, false, "Tile", {0, -1, 0}, 0.5f},
        {"sideways, direction not unit length",
         {0, 0.5f, 0},
         {0, 0, 2},
         100,
         all,
         false,
         "CrateHull",
         {0, 0, -1},
         4.5f},
        {"too short to reach", {0, 10, 0}, down, 5, all, false, nullptr, {}, 0},
        {"no direction", {0, 10, 0}, {0, 0, 0}, 100, all, false, nullptr, {}, 0},
    };
    TestWorld w;
    QueryScene scene(w.world);
    w.Frames(1);  // the scene wakes
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto hit =
            w.world.physics().Raycast(c.origin, c.direction, c.maxDistance, c.layerMask, c.includeTriggers);
        // Cases without a hit end here, before the direction is normalised below, which the zero
        // direction could not stand.
        if (!c.collider) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider->gameObject().name, c.collider);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(glm::distance(hit->point, c.origin + glm::normalize(c.direction) * c.distance), 0.0f,
                    1e-3f);
        EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0f, 1e-3f);
    }
}

TEST(PhysicsQueries, OverlapSphereListsTouchingCollidersInCreationOrder) {
    struct Case {
        const char* what;
        glm::vec3 center;
        float radius;
        uint32_t layerMask;
        bool includeTriggers;
        std::vector<std::string> names;
    };
    constexpr uint32_t all = PhysicsWorld::kAllLayers;
    // The sphere where the crate meets the ground touches the ground's top and the crate's
    // underside, both at y = 0. The ground comes first because it was made first. In the air the
    // sphere spans y from 2 to 4 and clears everything, even with triggers included.
    const std::vector<Case> cases = {
        {"inside a body's part", {0, 0.5f, 5}, 0.1f, all, false, {"CrateHull"}},
        {"where the crate meets the ground", {0, 0, 5}, 0.2f, all, false, {"Ground", "CrateHull"}},
        {"a layer left out", {0, 0, 5}, 0.2f, all & ~(1u << 8), false, {"Ground"}},
        {"a trigger is left out", {0, 0.5f, -5}, 0.2f, all, false, {}},
        {"a trigger when asked", {0, 0.5f, -5}, 0.2f, all, true, {"Zone"}},
        {"in the air", {0, 3, 0}, 1.0f, all, true, {}},
    };
    TestWorld w;
    QueryScene scene(w.world);
    w.Frames(1);  // the scene wakes
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> names;
        for (Collider* collider :
             w.world.physics().OverlapSphere(c.center, c.radius, c.layerMask, c.includeTriggers)) {
            names.push_back(collider->gameObject().name);
        }
        // Compared in order, so the order of creation is part of what is checked and not just the
        // set of colliders.
        EXPECT_THAT(names, ElementsAreArray(c.names));
    }
}

TEST(PhysicsQueries, BoundsCoverTheShapeAsItStandsInTheWorld) {
    TestWorld w;
    QueryScene scene(w.world);
    GameObject& turned = w.world.CreateObject("Turned");
    turned.transform.SetPositionAndRotation({20.0f, 5.0f, 0.0f}, Transform::FromEuler({0.0f, 45.0f, 0.0f}));
    turned.AddComponent<BoxCollider>().size = {2.0f, 1.0f, 2.0f};
    w.Frames(1);
    struct Case {
        const char* object;
        glm::vec3 min;
        glm::vec3 max;
    };
    // A square of 2 m turned by 45 degrees reaches half its diagonal, 1.414 m, from its centre
    // along x and z. The height is not changed by the turn: 5 plus and minus 0.5.
    const float diagonal = std::sqrt(2.0f);
    const std::vector<Case> cases = {
        {"CrateHull", {-0.5f, 0.0f, 4.5f}, {0.5f, 1.0f, 5.5f}},
        {"Turned", {20.0f - diagonal, 4.5f, -diagonal}, {20.0f + diagonal, 5.5f, diagonal}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        const Bounds bounds = w.world.Find(c.object)->GetComponent<Collider>()->bounds();
        EXPECT_NEAR(glm::distance(bounds.min, c.min), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::distance(bounds.max, c.max), 0.0f, 1e-3f);
    }
    Collider& hull = *w.world.Find("CrateHull")->GetComponent<Collider>();
    // No frame runs between this and the check, so the bounds have to go empty at once.
    hull.SetEnabled(false);
    EXPECT_EQ(hull.bounds().size(), glm::vec3(0.0f)) << "a disabled collider has no extent";
}

TEST(PhysicsQueries, RaysSeeBodiesWhereTheLastStepLeftThem) {
    TestWorld w;
    GameObject& dart = w.world.CreateObject("Dart");
    dart.transform.SetPosition({0.0f, 100.0f, 0.0f});
    dart.AddComponent<BoxCollider>().size = {0.2f, 0.2f, 0.2f};
    RigidBody& body = dart.AddComponent<RigidBody>();
    body.useGravity = false;
    body.SetVelocity({0.0f, -50.0f, 0.0f});  // a metre a step, five times its size
    for (int i = 0; i < 5; ++i) {
        Steps(w, 1);
        const glm::vec3 at = dart.transform.position();
        // The ray crosses the path at the height the dart has just reached. If queries were a step
        // behind, they would look for the dart a metre higher, and a box reaching 0.1 m each way
        // would be missed.
        auto hit = w.world.physics().Raycast(at + glm::vec3(-5.0f, 0.0f, 0.0f), {1.0f, 0.0f, 0.0f}, 10.0f);
        ASSERT_TRUE(hit.has_value()) << "after step " << i;
        // From 5 m to the side, less half the dart's width of 0.2 m.
        EXPECT_NEAR(hit->distance, 4.9f, 1e-3f);
    }
}

TEST(PhysicsJoints, AJointTowsTheConnectedBodyUntilItIsDisabledOrTheBodyGoes) {
    TestWorld w;
    MakeGround(w.world);
    GameObject& bus = w.world.CreateObject("Bus");
    bus.transform.SetPosition({0.0f, 0.5f, 0.0f});
    bus.AddComponent<BoxCollider>().size = {2.0f, 1.0f, 4.0f};
    RigidBody& busBody = bus.AddComponent<RigidBody>();
    busBody.mass = 1000.0f;
    RigidBody& trailer = MakeCrate(w.world, "Trailer", {0.0f, 0.5f, -4.0f});
    trailer.gameObject().GetComponent<BoxCollider>()->size = {2.0f, 1.0f, 2.0f};
    trailer.mass = 300.0f;
    auto& hitch = bus.AddComponent<ConfigurableJoint>();
    // The bus ends at z = -2 and the trailer begins at -4 + 1 = -3, so the hitch is in the middle
    // of the gap.
    hitch.anchor = {0.0f, 0.0f, -2.5f};
    hitch.connectedBody = &trailer;
    Steps(w, 5);
    ASSERT_TRUE(hitch.IsConnected());
    // The hitch is at z = -2.5 in the world and the trailer's centre at -4, which makes 1.5 in the
    // trailer's own space.
    EXPECT_NEAR(glm::distance(hitch.connectedAnchor, glm::vec3(0.0f, 0.0f, 1.5f)), 0.0f, 1e-3f)
        << "the connected anchor is where the hitch was when the joint was made";

    // Sets the speed anew before each step, so neither the trailer's pull nor friction slows the
    // bus. It covers 0.1 m a step.
    auto drive = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            busBody.SetVelocity({0.0f, 0.0f, 5.0f});
            Steps(w, 1);
        }
    };
    // The distance in the world between the two ends of the joint, each carried along by its own
    // object. It is near zero while the joint holds.
    auto gap = [&] {
        return glm::distance(bus.transform.TransformPoint(hitch.anchor),
                             trailer.transform().TransformPoint(hitch.connectedAnchor));
    };
    drive(100);
    // 100 steps take the bus 10 m, so a trailer that follows from -4 comes to about 6.
    EXPECT_GT(trailer.transform().position().z, 5.0f) << "the trailer came along";
    EXPECT_LT(gap(), 0.05f);

    hitch.SetEnabled(false);
    EXPECT_FALSE(hitch.IsConnected());
    drive(50);
    // The bus goes 5 m in this second, while friction slows the loose trailer by about 2.45 m/s,
    // which leaves it roughly 1.2 m behind.
    EXPECT_GT(gap(), 1.0f) << "unhitched, the trailer stays behind";

    hitch.SetEnabled(true);
    Steps(w, 1);
    EXPECT_TRUE(hitch.IsConnected()) << "hitched again where the trailer stands";
    // Destroying the trailer also has to end the joint and empty the handle to its body.
    w.world.Destroy(trailer.gameObject());
    Steps(w, 2);
    EXPECT_FALSE(hitch.IsConnected());
    EXPECT_FALSE(hitch.connectedBody);
    // Steps on after the trailer has gone, so a joint left in the simulation with a removed body
    // would come to light.
    drive(10);
}

TEST(PhysicsVehicles, BulletsStockRaycastVehicleDrivesOnABodyOfOursOverOurGround) {
    TestWorld w;
    MakeGround(w.world);
    GameObject& bus = w.world.CreateObject("Bus");
    bus.transform.SetPosition({0.0f, 1.2f, 0.0f});
    bus.AddComponent<BoxCollider>().size = {2.0f, 1.0f, 4.0f};
    RigidBody& body = bus.AddComponent<RigidBody>();
    body.mass = 800.0f;
    Steps(w, 1);

    btDiscreteDynamicsWorld& dynamics = w.world.physics().bullet();
    btDefaultVehicleRaycaster raycaster(&dynamics);
    btRaycastVehicle::btVehicleTuning tuning;
    // The vehicle drives the Bullet body behind our component, and its raycaster queries the same
    // dynamics world, so the wheels find the ground our collider made.
    btRaycastVehicle vehicle(tuning, &body.bullet(), &raycaster);
    // The axis indices for right, up and forward: x, y and z.
    vehicle.setCoordinateSystem(0, 1, 2);
    for (float x : {-0.9f, 0.9f}) {
        for (float z : {-1.5f, 1.5f}) {
            // The wheels hang from the box's underside, 1.2 - 0.5 = 0.7 m above the ground at the
            // start. Suspension and wheel radius together reach 0.4 + 0.4 = 0.8 m, so the wheels
            // can touch from the beginning. Those with z above zero are marked as front wheels.
            vehicle.addWheel({x, -0.5f, z}, {0, -1, 0}, {-1, 0, 0}, 0.4f, 0.4f, tuning, z > 0.0f);
        }
    }
    dynamics.addAction(&vehicle);
    for (int i = 0; i < 150; ++i) {
        for (int wheel = 0; wheel < 4; ++wheel) vehicle.applyEngineForce(wheel < 2 ? 2000.0f : 0.0f, wheel);
        Steps(w, 1);
    }
    for (int wheel = 0; wheel < 4; ++wheel) {
        EXPECT_TRUE(vehicle.getWheelInfo(wheel).m_raycastInfo.m_isInContact) << "wheel " << wheel;
    }
    // At 0.5 the box itself would lie on the ground, so a greater height means that the wheels
    // carry it.
    EXPECT_GT(bus.transform.position().y, 0.5f) << "the suspension holds the body up";
    // The distance alone is checked, not the direction along z.
    EXPECT_GT(std::abs(bus.transform.position().z), 1.0f) << "the engine drives it along";
    // The world holds a bare pointer to the vehicle, and the vehicle, declared later, is destroyed
    // before the world, so it must be taken out here.
    dynamics.removeAction(&vehicle);
}

// Mixes the floats into the hash a byte at a time, the low byte first, with an exclusive or and a
// multiplication. The starting hash is passed in, so calls can be chained and the order of the
// values counts.
uint64_t HashOf(uint64_t hash, const float* values, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        uint32_t bits;
        // Copies the bit pattern instead of converting the value, so a difference in the last bit
        // changes the input, and so does 0.0 against -0.0.
        std::memcpy(&bits, &values[i], sizeof bits);
        for (int b = 0; b < 4; ++b) hash = (hash ^ ((bits >> (8 * b)) & 0xffu)) * 1099511628211ull;
    }
    return hash;
}

// A pile of crates, a ball rolling into it, a towed pair and a trigger, run for five seconds.
uint64_t RunBusyScene() {
    std::vector<TriggerEvent> events;
    TestWorld w;
    MakeGround(w.world);
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < 10; ++i) {
        // The centres are 1.1 m apart in height, which leaves a gap of about 0.1 m between crates.
        // They are also shifted and turned by differing amounts: crate 4 starts at x = 0.3 and y =
        // 4.9, turned by 28 degrees. The pile lands unevenly and makes many contacts, whose
        // handling order could show in the result.
        RigidBody& crate =
            MakeCrate(w.world, "Crate", {0.3f * static_cast<float>(i % 3), 0.5f + 1.1f * i, 0.0f});
        crate.transform().SetEulerAngles({0.0f, 7.0f * i, 3.0f});
        bodies.push_back(&crate);
    }
    GameObject& ball = w.world.CreateObject("Ball");
    ball.transform.SetPosition({-6.0f, 0.5f, 0.0f});
    ball.AddComponent<SphereCollider>();
    bodies.push_back(&ball.AddComponent<RigidBody>());
    bodies.back()->SetVelocity({6.0f, 0.0f, 0.0f});
    // The bus starts at z = 6 and is sent towards the gate at the origin, where the crates come
    // down, with the towed crate behind it at z = 8.
    GateScene gate(w.world, events, {0.0f, 0.5f, 6.0f});
    // This scene has a ground, so the bus gets its weight back and slides on it.
    gate.body->useGravity = true;
    bodies.push_back(gate.body);
    RigidBody& towed = MakeCrate(w.world, "Towed", {0.0f, 0.5f, 8.0f});
    gate.bus->AddComponent<ConfigurableJoint>().connectedBody = &towed;
    bodies.push_back(&towed);
    gate.body->SetVelocity({0.0f, 0.0f, -3.0f});
    w.Seconds(5.0);

    uint64_t hash = 14695981039346656037ull;
    for (RigidBody* body : bodies) {
        const glm::vec3 p = body->position();
        const glm::quat r = body->rotation();
        const glm::vec3 v = body->velocity();
        const glm::vec3 a = body->angularVelocity();
        // Positions, rotations and both velocities all go in, so two runs that end in the same
        // places with different motion are still told apart.
        const float state[] = {p.x, p.y, p.z, r.w, r.x, r.y, r.z, v.x, v.y, v.z, a.x, a.y, a.z};
        hash = HashOf(hash, state, std::size(state));
    }
    // Adds the number of trigger events, so runs with the same final states but a different count
    // of callbacks give different results.
    return hash * 31 + events.size();
}

TEST(PhysicsMemory, ContactsBegunAfterTheWorldIsBuiltTakeNoMemoryFromTheSystem) {
    std::vector<TriggerEvent> events;
    TestWorld w;
    MakeGround(w.world);
    // A row of crates to knock and of triggers to pass, each a first contact of the drive.
    for (int i = 0; i < 12; ++i) {
        // Crates stand at x = 4, 7 and so on up to 37, with a gate 1.5 m beyond each. At 12 m/s
        // the bus covers 36 m in 150 steps of 0.02 s, which brings its front to x = 37, and the
        // eleventh gate begins at 35.25. Ten enters are asked for below.
        const float x = 4.0f + 3.0f * static_cast<float>(i);
        MakeCrate(w.world, "Crate", {x, 0.5f, 0.0f});
        GameObject& gate = w.world.CreateObject("Gate");
        gate.tag = "Checkpoint";
        gate.transform.SetPosition({x + 1.5f, 1.0f, 0.0f});
        auto& box = gate.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {0.5f, 2.0f, 4.0f};
    }
    GameObject& bus = w.world.CreateObject("Bus");
    bus.transform.SetPosition({0.0f, 1.0f, 0.0f});
    bus.AddComponent<BoxCollider>().size = {2.0f, 2.0f, 3.0f};
    RigidBody& body = bus.AddComponent<RigidBody>();
    body.mass = 5000.0f;
    bus.AddComponent<TriggerLog>(events);
    Steps(w, 1);  // everything joins: the level is built

    // Read once the level is built, so what is compared at the end was taken during the drive
    // alone.
    const uint64_t taken = BulletBlockPool::systemAllocations();
    for (int step = 0; step < 150; ++step) {
        // Holds the speed along x against the crates but passes the vertical speed through, so
        // gravity and the ground still act on the bus.
        body.SetVelocity({12.0f, body.velocity().y, 0.0f});
        Steps(w, 1);
    }
    // Some crates are pushed on ahead of the bus; most gates are passed.
    EXPECT_GE(
        std::count_if(events.begin(), events.end(), [](const TriggerEvent& e) { return e.phase == "Enter"; }),
        10);
    // Equality means that the contacts begun on the way were served from blocks the pool already
    // held.
    EXPECT_EQ(BulletBlockPool::systemAllocations(), taken);
}

TEST(PhysicsMemory, BulletsFreedBlocksServeItsNextRequestsAtTheAlignmentAsked) {
    // The sizes run from a single byte to one far above the 4096 bytes up to which freed blocks
    // are kept.
    for (const size_t bytes : {1u, 24u, 200u, 4000u, 100000u}) {
        SCOPED_TRACE(bytes);
        void* first = btAlignedAlloc(bytes, 16);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 16, 0u);
        // Writes to the whole block, so all of the bytes asked for are in use before it is freed.
        std::memset(first, 0xAB, bytes);
        btAlignedFree(first);
        if (bytes > 4096) continue;  // large blocks go back to the system
        const uint64_t taken = BulletBlockPool::systemAllocations();
        void* second = btAlignedAlloc(bytes, 16);
        // The block just freed is the next one handed out for the same size, so the address
        // repeats and the system count does not move.
        EXPECT_EQ(second, first);
        EXPECT_EQ(BulletBlockPool::systemAllocations(), taken);
        btAlignedFree(second);
    }
    // Asks for a wider alignment than the 16 above, with a size that is not a multiple of it.
    void* wide = btAlignedAlloc(100, 64);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(wide) % 64, 0u);
    btAlignedFree(wide);
}

TEST(PhysicsDeterminism, TheSameSceneGivesBitIdenticalStatesOnEveryRun) {
    const uint64_t first = RunBusyScene();
    // The later runs build a fresh world in a process that has already simulated one, so state
    // carried over, or an order that follows memory addresses, could show as a different hash.
    EXPECT_EQ(RunBusyScene(), first);
    EXPECT_EQ(RunBusyScene(), first);
}

TEST(PhysicsContent, BadDataIsLoggedAndTheWorldCarriesOn) {
    struct Case {
        const char* what;
        std::function<void(World&)> build;
        // A part of the expected message, long enough to tell this error from those of the other
        // cases.
        const char* error;
    };
    const std::vector<Case> cases = {
        {"body without mass",
         [](World& world) {
             MakeCrate(world, "Crate", {0, 5, 0}).mass = 0.0f;
         },
         "mass above zero"},
        {"box without size",
         [](World& world) {
             world.CreateObject("Wall").AddComponent<BoxCollider>().size = {2.0f, 0.0f, 1.0f};
         },
         "every edge longer than zero"},
        {"terrain short of heights",
         [](World& world) {
             auto& field = world.CreateObject("Terrain").AddComponent<HeightfieldCollider>();
             field.columns = 4;
             field.rows = 4;
             // Four columns by four rows need 16 heights; this is one short.
             field.heights.assign(15, 0.0f);
         },
         "give it columns * rows heights"},
        {"terrain on a body",
         [](World& world) {
             GameObject& object = world.CreateObject("Terrain");
             auto& field = object.AddComponent<HeightfieldCollider>();
             field.columns = 2;
             field.rows = 2;
             // Two by two heights are complete, so the body added next is the one thing wrong with
             // this terrain.
             field.heights.assign(4, 0.0f);
             object.AddComponent<RigidBody>();
         },
         "terrain must be static"},
        {"mesh with a bad index",
         [](World& world) {
             auto& mesh = world.CreateObject("Ramp").AddComponent<MeshCollider>();
             mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
             // Three vertices allow the indices 0 to 2, so 3 is the first one past the end.
             mesh.triangles = {0, 1, 3};
         },
         "uses vertex 3 of 3"},
        {"joint without a body",
         [](World& world) {
             // The connected crate has a body, but the object that carries the joint has none, and
             // that is what the error is about.
             world.CreateObject("Hitch").AddComponent<ConfigurableJoint>().connectedBody =
                 &MakeCrate(world, "Crate", {0, 5, 0});
         },
         "needs a RigidBody"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        // Announced before the scene is built, since an error may be logged as early as that.
        w.ExpectError(c.error);
        c.build(w.world);
        w.Seconds(0.5);
        // Half a second spans many steps, so a count of exactly one means that the error is logged
        // once and not again with each step.
        ASSERT_EQ(w.errors.size(), 1u);
        EXPECT_THAT(w.errors[0], ::testing::HasSubstr(c.error));
    }
}

}  // namespace
}  // namespace engine::testing
