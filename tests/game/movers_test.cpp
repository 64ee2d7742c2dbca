/*
 * Runs four kinds of waypoint movers frame by frame and checks the inputs, positions, facing and
 * events they produce. Movers supplies the world and the points; AiCar, Walker and Stepper add one
 * mover each with its route and record what happens, while the NPCController test sets its person
 * up by hand. AiCar and Stepper already run frames in their constructors, so their tests begin
 * with a mover under way. Walker runs none, which leaves time to set its options first.
 */
#include "game/vehicle/AICarController.h"
#include "game/vehicle/AIController.h"
#include "game/vehicle/NPCController.h"
#include "game/vehicle/NPC_Controller.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehiclePlayerInput.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trailbus {
namespace {

using ::testing::ElementsAre;

struct Movers {
    engine::testing::TestWorld w;

    engine::GameObject& At(const char* name, glm::vec3 position, engine::GameObject* parent = nullptr) {
        engine::GameObject& object = w.world.CreateObject(name, parent);
        object.transform.SetPosition(position);
        return object;
    }
    // A route object whose children are the points, in order.
    engine::GameObject& Route(std::initializer_list<glm::vec3> points) {
        engine::GameObject& route = w.world.CreateObject("route");
        // Created in list order, so the child index of a point is its place on the route.
        for (const glm::vec3 point : points) At("point", point, &route);
        return route;
    }
};

// A car of the kit without a body: the controller's inputs are what the AI decides.
struct AiCar : Movers {
    explicit AiCar(std::initializer_list<glm::vec3> points) {
        engine::GameObject& route = Route(points);
        car = &w.world.CreateObject("car");
        vehicle = &car->AddComponent<engine::VehicleController>();
        input = &car->AddComponent<engine::VehiclePlayerInput>();
        ai = &car->AddComponent<AICarController>();
        ai->WaypointParent = route;
        ai->OnReachEnd.AddListener([this] { ++ends; });
        // The controller reports its missing body during the first frame, so the error has to be
        // announced before that frame runs.
        w.ExpectError("has no RigidBody");
        w.Frames(1);
    }
    engine::GameObject* car = nullptr;
    engine::VehicleController* vehicle = nullptr;
    engine::VehiclePlayerInput* input = nullptr;
    AICarController* ai = nullptr;
    int ends = 0;
};

TEST(AICarController, SteersTowardsItsPointAndReversesTowardsOneBehind) {
    const struct {
        const char* where;
        glm::vec3 point;
        float throttle;
        float steer;
    } cases[] = {
        {"ahead", {0, 0, 30}, 1.0f, 0.0f},
        {"behind", {0, 0, -30}, -1.0f, 0.0f},
        {"right", {30, 0, 0}, 0.0f, 1.0f},
        {"ahead left", {-20, 0, 20}, 0.7071f, -0.7071f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        AiCar a({c.point});
        EXPECT_FALSE(a.input->enabled()) << "the player cannot drive it";
        a.w.Frames(1);
        EXPECT_NEAR(a.vehicle->throttleInput, c.throttle, 1e-3);
        EXPECT_NEAR(a.vehicle->steerInput, c.steer, 1e-3);
        EXPECT_EQ(a.vehicle->handbrakeInput, 0.0f);
    }
}

// The point moves while the car stays at the origin. From there (2, 40) is 40.05 away, so the
// sideways part is 2 / 40.05, about 0.05, too small to replace the full lock of the frame before.
// The throttle has no such threshold and follows to 40 / 40.05, or 0.9988.
TEST(AICarController, KeepsItsSteeringWhenThePointIsNearlyStraightAhead) {
    AiCar a({{30, 0, 0}});
    a.w.Frames(1);
    ASSERT_NEAR(a.vehicle->steerInput, 1.0f, 1e-3);
    a.ai->WaypointParent->GetChild(0)->transform.SetPosition({2, 0, 40});  // 0.05 to the right
    a.w.Frames(1);
    EXPECT_NEAR(a.vehicle->steerInput, 1.0f, 1e-3);
    EXPECT_NEAR(a.vehicle->throttleInput, 0.9988f, 1e-3);
}

TEST(AICarController, GoesFromPointToPointAndAtTheLastStopsAndRaisesTheEndOnceAfterItsDelay) {
    AiCar a({{0, 0, 5}, {0, 0, 40}});
    a.w.Frames(1);
    EXPECT_EQ(a.ai->waypointIndex, 1) << "within 10 m, the first point is passed";
    EXPECT_EQ(a.vehicle->throttleInput, 1.0f);

    // The car has no body to drive it there, so the test places it. From (3, 34) to the last point
    // at (0, 40) is about 6.7 m across the ground.
    a.car->transform.SetPosition({3, 5, 34});  // within 10 m across the ground, whatever the height
    a.w.Frames(1);
    EXPECT_EQ(a.vehicle->throttleInput, 0.0f);
    EXPECT_EQ(a.vehicle->handbrakeInput, 1.0f);
    EXPECT_EQ(a.vehicle->steerInput, 0.0f);
    // The two waits bracket the delay: nothing after 1.9 seconds, the event by 2.1. The five
    // seconds that follow show that standing at the last point does not raise it again.
    a.w.Seconds(1.9);
    EXPECT_EQ(a.ends, 0);
    a.w.Seconds(0.2);
    EXPECT_EQ(a.ends, 1);
    a.w.Seconds(5.0);
    EXPECT_EQ(a.ends, 1);
}

// The route object exists but has no children. This car also lacks a VehiclePlayerInput, so the
// controller has to manage without one.
TEST(AICarController, WithoutARouteItSwitchesItselfOff) {
    Movers m;
    m.w.ExpectError("has no RigidBody");
    engine::GameObject& car = m.w.world.CreateObject("car");
    auto& vehicle = car.AddComponent<engine::VehicleController>();
    auto& ai = car.AddComponent<AICarController>();
    ai.WaypointParent = m.w.world.CreateObject("empty route");
    m.w.Frames(2);
    EXPECT_FALSE(ai.enabled());
    EXPECT_EQ(vehicle.throttleInput, 0.0f);
}

// No frame runs here, so a test can still set Patrol, turnSpeed or isFuelling before the walker
// takes its first step.
struct Walker : Movers {
    explicit Walker(std::initializer_list<glm::vec3> points) {
        engine::GameObject& route = Route(points);
        person = &w.world.CreateObject("person");
        animator = &person->AddComponent<engine::Animator>();
        ai = &person->AddComponent<AIController>();
        ai->WaypointParent = route;
    }
    // The points reached, in order, over `seconds`.
    std::vector<int> Walk(double seconds) {
        std::vector<int> reached;
        const int frames = w.loop.FramesFor(seconds);
        for (int frame = 0; frame < frames; ++frame) {
            // Index names the point being walked to, so when a frame changes it, the value from
            // before the frame is the point just reached.
            const int before = ai->Index;
            w.Frames(1);
            if (ai->Index != before) reached.push_back(before);
        }
        return reached;
    }
    engine::GameObject* person = nullptr;
    engine::Animator* animator = nullptr;
    AIController* ai = nullptr;
};

// Nine points reached are three full rounds, and i % 3 demands them in order with none left out or
// repeated.
TEST(AIController, APatrolGoesRoundItsPointsForever) {
    Walker walker({{0, 0, 4}, {4, 0, 4}, {4, 0, 0}});
    walker.ai->Patrol = true;
    walker.ai->turnSpeed = 6.0f;
    const std::vector<int> reached = walker.Walk(40.0);
    ASSERT_GE(reached.size(), 9u);
    for (size_t i = 0; i < reached.size(); ++i) EXPECT_EQ(reached[i], static_cast<int>(i % 3));
    EXPECT_EQ(walker.animator->GetInteger("State"), 1);
    EXPECT_EQ(walker.animator->GetFloat("speedMultiplier"), 1.0f);
}

TEST(AIController, WalksCurvesAlongItsFacingAndSettlesAtTheLastPointInItsPose) {
    for (const bool fuelling : {false, true}) {
        SCOPED_TRACE(fuelling ? "refuelling" : "idle");
        Walker walker({{6, 0, 0}});
        walker.ai->isFuelling = fuelling;
        // Turned by 180 degrees, the point faces -Z. The walker comes to it heading for +X, so the
        // final facing has to be taken from the point and not from the walk.
        walker.ai->WaypointParent->GetChild(0)->transform.SetEulerAngles({0, 180, 0});
        walker.w.Frames(10);
        // Facing +Z at first, it sets off forward while turning right, towards +X.
        const glm::vec3 early = walker.person->transform.position();
        // The point lies at z 0, so a walker sliding straight towards it would never gain any z.
        EXPECT_GT(early.z, 0.1f);
        EXPECT_GT(early.x, 0.0f);
        EXPECT_EQ(walker.ai->state, AIController::State::Walk);

        walker.Walk(20.0);
        EXPECT_NEAR(glm::distance(walker.person->transform.position(), glm::vec3(6, 0, 0)), 0.0f, 0.03f);
        EXPECT_NEAR(glm::dot(walker.person->transform.forward(), glm::vec3(0, 0, -1)), 1.0f, 1e-3)
            << "it takes the point's own direction";
        EXPECT_EQ(walker.ai->state, fuelling ? AIController::State::Fuel : AIController::State::Idle);
        EXPECT_EQ(walker.animator->GetInteger("State"), fuelling ? -2 : 0);
    }
}

TEST(NPCController, WalksItsClosedLoopFacingWhereItGoes) {
    Movers m;
    engine::GameObject& person = m.w.world.CreateObject("person");
    auto& npc = person.AddComponent<NPCController>();
    npc.moveSpeed = 2.0f;
    for (const glm::vec3 at : {glm::vec3(0, 0, 4), glm::vec3(4, 0, 4), glm::vec3(0, 0, 0)})
        npc.waypoints.push_back(m.At("point", at));
    // Begins with the index before any frame, so the list holds the first target and then each
    // change. Seven entries, 0 1 2 0 1 2 0, mean two closed rounds.
    std::vector<int> targets{npc.index};
    for (int frame = 0; frame < 60 * 20; ++frame) {
        m.w.Frames(1);
        if (npc.index != targets.back()) targets.push_back(npc.index);
        // Point 1 is reached from (0, 0, 4) by going along +X. The check includes the very frame
        // in which the index becomes 1, so the person must have begun to turn by then.
        if (npc.index == 1) {
            EXPECT_GT(person.transform.forward().x, 0.0f);
        }
    }
    ASSERT_GE(targets.size(), 7u);
    for (size_t i = 0; i < targets.size(); ++i) EXPECT_EQ(targets[i], static_cast<int>(i % 3));
}

// The person is inactive while its points, index and options are filled in, because LerpOnEnable
// takes effect when the object is switched on. The index starts at 1 since the first leg runs from
// point 0 to point 1; a route of one point has to pass 0.
struct Stepper : Movers {
    explicit Stepper(std::initializer_list<glm::vec3> points, int startIndex = 1) {
        person = &w.world.CreateObject("person");
        person->SetActive(false);
        npc = &person->AddComponent<NPC_Controller>();
        for (const glm::vec3 point : points) npc->waypoints.push_back(At("point", point));
        npc->index = startIndex;
        npc->timeToLerp = 1.0f;
        npc->LerpOnEnable = true;
        npc->OnReachTarget.AddListener([this] { ++arrivals; });
        person->SetActive(true);
        SetOff();
    }
    // Runs frames until the walker moves: the frame it sets off is the start of its first leg.
    void SetOff() {
        for (int frame = 0; frame < 10 && !npc->AllowLerp; ++frame) w.Frames(1);
        // A fatal assertion needs a function that returns void, so it cannot stand in the
        // constructor itself. On failure it leaves only this function and the test carries on.
        ASSERT_TRUE(npc->AllowLerp);
    }
    glm::vec3 Position() const { return person->transform.position(); }
    engine::GameObject* person = nullptr;
    NPC_Controller* npc = nullptr;
    int arrivals = 0;
};

// The leg starts and ends at the same place, yet takes its second and raises its event. Five
// seconds leave room for five legs, and asking for four allows for frames that fall on the
// boundary.
TEST(NPC_Controller, WithOneWaypointItStandsThereAndNeverAdvances) {
    Stepper s({{2, 0, 3}}, 0);
    s.w.Seconds(5.0);
    EXPECT_EQ(s.npc->index, 0);
    EXPECT_EQ(s.Position(), glm::vec3(2, 0, 3));
    EXPECT_GE(s.arrivals, 4) << "each leg from the point to itself still arrives";
}

TEST(NPC_Controller, LegsTakeTheirTimeAndWithoutPatrolItStopsAtTheLast) {
    Stepper s({{0, 0, 0}, {0, 0, 4}, {4, 0, 4}});
    s.w.Seconds(0.5);
    EXPECT_NEAR(s.Position().z, 2.0f, 0.1f);
    s.w.Seconds(1.0);
    EXPECT_NEAR(s.Position().x, 2.0f, 0.1f) << "the second leg goes on from where the first ended";
    EXPECT_NEAR(s.Position().z, 4.0f, 1e-4);
    s.w.Seconds(3.0);
    EXPECT_FALSE(s.npc->AllowLerp);
    EXPECT_EQ(s.Position(), glm::vec3(4, 0, 4));
    EXPECT_EQ(s.arrivals, 2);
}

TEST(NPC_Controller, APatrolStartsOverAndShownAgainItBeginsFromTheStartOnce) {
    Stepper s({{0, 0, 0}, {0, 0, 4}});
    s.npc->patrol = true;
    // The fifth leg runs from z 0 to z 4 again, so a quarter of a second into it the walker is
    // near z 1, inside the bounds below.
    s.w.Seconds(4.25);  // four legs there and back, and a little of the fifth
    EXPECT_EQ(s.arrivals, 4);
    EXPECT_EQ(s.npc->index, 1);
    EXPECT_GT(s.Position().z, 0.2f);
    EXPECT_LT(s.Position().z, 1.2f);

    s.person->SetActive(false);
    // No frame has run since the object was hidden, so the return to the first point happens as
    // part of switching it off.
    EXPECT_EQ(s.Position(), glm::vec3(0, 0, 0));
    s.person->SetActive(true);
    s.SetOff();
    // One full leg brings the fifth arrival, and half of the way back from z 4 gives z 2. If the
    // leg cut short by hiding went on as well, the count or the position would differ.
    s.w.Seconds(1.5);
    EXPECT_EQ(s.arrivals, 5);
    EXPECT_NEAR(s.Position().z, 2.0f, 0.1f) << "one arrival, one change of point: the first leg again";
}

}  // namespace
}  // namespace trailbus
