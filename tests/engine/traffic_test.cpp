/*
 * Checks traffic from the lane up: the geometry of a lane, one car driving along it, and a spawner
 * that keeps a few cars around the player. Road builds the ground, the lane and a car template,
 * and Spawning adds a player with a hidden spawner as its child. Cars are made through the
 * template and then placed on the lane by distance. The driving tests run the physics for some
 * seconds and compare positions and speeds within wide limits, not exact paths.
 */
#include "engine/core/ObjectTemplate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/traffic/TrafficCar.h"
#include "engine/traffic/TrafficCarKit.h"
#include "engine/traffic/TrafficLane.h"
#include "engine/traffic/TrafficSpawner.h"
#include "engine/vehicle/VehicleController.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::testing {
namespace {

// Flat ground along +Z with a lane laid on it, and a template that makes kit cars.
struct Road {
    TestWorld w;
    TrafficLane* lane = nullptr;
    GameObject* carTemplate = nullptr;

    explicit Road(std::initializer_list<glm::vec3> points, bool closed = false) {
        GameObject& ground = w.world.CreateObject("Ground");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0. Its length of 800
        // covers z from -200 to 600.
        ground.transform.SetPosition({0, -0.5f, 200});
        ground.AddComponent<BoxCollider>().size = {400, 1, 800};
        GameObject& laneObject = w.world.CreateObject("Lane");
        lane = &laneObject.AddComponent<TrafficLane>();
        lane->closed = closed;
        // The points become children of the lane object, in the order the lane runs.
        for (const glm::vec3 point : points)
            w.world.CreateObject("Point", &laneObject).transform.SetPosition(point);
        carTemplate = &w.world.CreateObject("CarTemplate");
        // The template itself stays inactive and only carries the build function, which makes a
        // new car on each call.
        carTemplate->SetActive(false);
        carTemplate->AddComponent<ObjectTemplate>().build = [](World& world) -> GameObject& {
            GameObject& car = world.CreateObject("TrafficCar");
            TrafficCarKit::AddTo(car);
            return car;
        };
    }

    GameObject& Car(float along) {
        GameObject& car = ObjectTemplate::Instantiate(*carTemplate, {0, 0, 0}, glm::quat(1, 0, 0, 0));
        // The car is made at the origin and only this call puts it on the lane, so along is
        // measured from the lane's first point.
        car.GetComponent<TrafficCar>()->PlaceOn(*lane, along);
        return car;
    }
    // The block is 3 high, so a centre at y = 1.5 stands it on the ground.
    GameObject& Block(glm::vec3 at) {
        GameObject& block = w.world.CreateObject("Block");
        block.transform.SetPosition(at);
        block.AddComponent<BoxCollider>().size = {4, 3, 1};
        return block;
    }
};

TEST(TrafficLane, MeasuresAndWalksItsPointsOpenAndClosed) {
    Road open({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
    EXPECT_FLOAT_EQ(open.lane->Length(), 20.0f);
    // The first leg takes 10 of the 15, which leaves 5 along the second.
    EXPECT_EQ(open.lane->PointAt(15.0f), glm::vec3(5, 0, 10));
    // An open lane stops at its last point when asked for more than its length.
    EXPECT_EQ(open.lane->PointAt(30.0f), glm::vec3(10, 0, 10));
    EXPECT_EQ(open.lane->DirectionAt(5.0f), glm::vec3(0, 0, 1));
    // The nearest point on the lane is (6, 0, 10), which is 10 + 6 = 16 along; the height and the
    // sideways offset do not count.
    EXPECT_NEAR(open.lane->DistanceAlong({6, 3, 11}), 16.0f, 1e-4);

    Road loop({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}}, true);
    // Closing the lane adds a fourth leg of 10, from the last point back to the first.
    EXPECT_FLOAT_EQ(loop.lane->Length(), 40.0f);
    EXPECT_EQ(loop.lane->PointAt(45.0f), glm::vec3(0, 0, 5));
    // On a closed lane -5 wraps to 35, halfway along the closing leg. In the same way 45 above
    // wraps to 5.
    EXPECT_EQ(loop.lane->PointAt(-5.0f), glm::vec3(5, 0, 0));
    // Near the start, a point close to both ends belongs to the stretch the car is on.
    EXPECT_NEAR(loop.lane->DistanceAlong({1, 0, 0.5f}, 38.0f, 5.0f), 39.0f, 1e-4);
    EXPECT_NEAR(loop.lane->DistanceAlong({0.5f, 0, 1}, 1.0f, 5.0f), 1.0f, 1e-4);
}

TEST(TrafficCar, CruisesAlongItsLaneRoundABendAtItsSpeedLimit) {
    Road r({{0, 0, 0}, {0, 0, 120}, {40, 0, 160}, {40, 0, 400}});
    r.lane->speedLimit = 10.0f;
    GameObject& car = r.Car(5.0f);
    // At 10 m/s the car covers at most about 80 m in this time, so it is still on the first
    // straight, which ends at z = 120.
    r.w.Seconds(8.0);
    auto* vehicle = car.GetComponent<VehicleController>();
    EXPECT_EQ(vehicle->wheelCount(), 4);
    EXPECT_EQ(vehicle->groundedWheelCount(), 4);
    EXPECT_NEAR(vehicle->m_speed, 10.0f, 1.0f);
    EXPECT_NEAR(car.transform.position().x, 0.0f, 0.5f) << "it keeps to its lane";

    r.w.Seconds(14.0);  // round the bend and onto the last straight
    const glm::vec3 at = car.transform.position();
    EXPECT_NEAR(at.x, 40.0f, 1.0f);
    EXPECT_GT(at.z, 170.0f);
    // A forward z near 1 means the car has straightened out after the bend and is not still
    // turning.
    EXPECT_GT(car.transform.forward().z, 0.98f);
}

TEST(TrafficCar, StopsShortOfWhatStandsInItsWayAndGoesOnWhenItIsGone) {
    Road r({{0, 0, 0}, {0, 0, 300}});
    GameObject& car = r.Car(5.0f);
    GameObject& block = r.Block({0, 1.5f, 80});
    r.w.Seconds(14.0);
    auto* vehicle = car.GetComponent<VehicleController>();
    EXPECT_NEAR(vehicle->m_speed, 0.0f, 0.3f);
    // The position is taken as the middle of the body, so half its length is added to reach the
    // nose. The near face of the block is at 80 - 0.5 = 79.5.
    const float front = car.transform.position().z + TrafficCarKit::kBodySize.z * 0.5f;
    EXPECT_GT(front, 70.0f);
    EXPECT_LT(front, 79.5f) << "it stops before the block";

    r.w.world.Destroy(block);
    r.w.Seconds(6.0);
    EXPECT_GT(vehicle->m_speed, 5.0f);
    // This lies beyond the place where the block stood, so the car has driven through the freed
    // space.
    EXPECT_GT(car.transform.position().z, 85.0f);
}

struct Spawning : Road {
    Spawning() : Road({{0, 0, -300}, {0, 0, 300}}) {
        parent = &w.world.CreateObject("trafficParent");
        GameObject& player = w.world.CreateObject("Player");
        // The spawner is a child of the player, so moving the player moves the point that traffic
        // is kept around.
        spawnerObject = &w.world.CreateObject("trafficSpawner", &player);
        spawnerObject->SetActive(false);
        spawner = &spawnerObject->AddComponent<TrafficSpawner>();
        spawner->lanes = {*lane};
        spawner->carTemplates = {*carTemplate};
        spawner->parent = *parent;
        spawner->maxCars = 3;
    }
    GameObject* parent = nullptr;
    GameObject* spawnerObject = nullptr;
    TrafficSpawner* spawner = nullptr;
};

TEST(TrafficSpawner, OnceShownKeepsAHandfulOfCarsAroundItOutOfTheNearView) {
    Spawning s;
    s.w.Seconds(3.0);
    EXPECT_TRUE(s.spawner->cars().empty()) << "nothing until the spawner is shown";
    s.spawnerObject->SetActive(true);
    size_t seen = 0;
    for (int frame = 0; frame < 180; ++frame) {
        s.w.Frames(1);
        // The index carries over between frames, so a car is measured in the frame it is first
        // listed. Later it may have driven nearer or farther than the placing limits allow.
        for (; seen < s.spawner->cars().size(); ++seen) {
            const GameObject& car = *s.spawner->cars()[seen];
            EXPECT_EQ(car.parent(), s.parent);
            // The player stands at the origin and the lane runs straight along z, so z alone gives
            // the distance.
            const float distance = std::abs(car.transform.position().z);
            EXPECT_GE(distance, 45.0f);
            EXPECT_LE(distance, 110.0f);
        }
    }
    EXPECT_EQ(s.spawner->cars().size(), 3u);
}

TEST(TrafficSpawner, HidingTheParentHidesAllTrafficAndHoldsTheSpawner) {
    Spawning s;
    s.spawnerObject->SetActive(true);
    s.w.Seconds(3.0);
    ASSERT_EQ(s.spawner->cars().size(), 3u);
    s.parent->SetActive(false);
    for (const auto& car : s.spawner->cars()) EXPECT_FALSE(car->ActiveInHierarchy());
    s.spawnerObject->parent()->transform.SetPosition({0, 0, 280});  // every car now far behind
    s.w.Seconds(2.0);
    EXPECT_EQ(s.spawner->cars().size(), 3u) << "nothing is taken away while traffic is hidden";
    s.parent->SetActive(true);
    // A single frame after showing the parent again is enough for the spawner to drop cars left
    // behind.
    s.w.Frames(1);
    EXPECT_LT(s.spawner->cars().size(), 3u);
}

TEST(TrafficSpawner, TakesAwayCarsAtTheEndOfTheirLaneAndPlacesNewOnes) {
    Spawning s;
    s.spawner->maxCars = 1;
    s.spawnerObject->SetActive(true);
    s.w.Seconds(1.0);
    ASSERT_EQ(s.spawner->cars().size(), 1u);
    // Held as a reference that turns false when the car is destroyed, which the count of cars
    // alone would not show.
    Ref<GameObject> first = s.spawner->cars().front();
    // The lane is 600 long and starts at z = -300, so this puts the car at 580 along, which is z =
    // 280.
    first->GetComponent<TrafficCar>()->PlaceOn(*s.lane, s.lane->Length() - 20.0f);
    s.w.Seconds(6.0);
    EXPECT_FALSE(first) << "the car that reached the end is gone";
    // The count is back at its limit of one, so a new car was placed within the same six seconds.
    EXPECT_EQ(s.spawner->cars().size(), 1u);
}

}  // namespace
}  // namespace engine::testing
