/*
 * Checks the autopilot in three layers: the geometry of RoutePath, a PathDriver steering each
 * shipped bus on a flat yard, and the scripted drive-to command in a headless GameApp. The
 * geometry tests work on bare points, without a world. The driving tests go frame by frame,
 * reading the bus state, asking the driver for controls and pressing them as input before the
 * world advances. The drive-to tests compare the whole error message, so its wording is part of
 * what they pin down.
 */
#include "app/GameApp.h"
#include "app/GameScenes.h"
#include "app/ScenarioRunner.h"
#include "app/TemporaryFolder.h"
#include "app/autopilot/DriverSeat.h"
#include "app/autopilot/PathDriver.h"
#include "app/autopilot/RoutePath.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "scenes/gameplay/BusFactory.h"
#include "support/ShippedContent.h"
#include "support/TestContent.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <sstream>
#include <vector>

namespace app {
namespace {

using trailbus::RoutePoint;

// Height is dropped from the two copies, so a bus origin riding above the path adds nothing to the
// distance.
float GroundDistance(glm::vec3 a, glm::vec3 b) {
    a.y = b.y = 0.0f;
    return glm::length(a - b);
}

std::vector<RoutePoint> Arc(float radius, float fromDegrees, float toDegrees, float stepDegrees) {
    std::vector<RoutePoint> points;
    // The small tolerance keeps the last point when repeated float additions land just above
    // toDegrees. Arc(30, 0, 180, 15) gives 13 points, both ends included.
    for (float a = fromDegrees; a <= toDegrees + 1e-3f; a += stepDegrees)
        points.push_back({{radius * std::cos(glm::radians(a)), 0.0f, radius * std::sin(glm::radians(a))}});
    return points;
}

TEST(RoutePath, PassesEveryPointAndMeasuresItsBendsAndClimbs) {
    const std::vector<RoutePoint> points = {{{0, 0, 0}},   {{0, 0, 30}, 6.0f}, {{20, 3, 50}},
                                            {{20, 3, 51}}, {{20, 3, 51.05f}},  {{40, 3, 70}}};
    const RoutePath path = RoutePath::Through(points);
    // The point 5 cm after another is dropped; the path still passes within that of it.
    for (const RoutePoint& point : points)
        EXPECT_LT(
            GroundDistance(path.PointAt(path.Nearest(point.position, 0, path.length())), point.position),
            0.06f);
    // The smoothed path cannot be shorter than the straight lines between its points. The three
    // long legs alone measure 30 + 28.3 + 27.6, about 85.9 m on the ground.
    EXPECT_GT(path.length(), 30.0f + std::hypot(20.0f, 20.0f) + std::hypot(20.0f, 19.0f));
    // A point's limit holds up to the next point.
    EXPECT_EQ(path.SpeedLimitAt(15.0f), std::numeric_limits<float>::infinity());
    // The 6 belongs to the point at z = 30, so it rules at 35 m but not at 15 m, where no limit
    // has been given.
    EXPECT_EQ(path.SpeedLimitAt(35.0f), 6.0f);
    // The third leg climbs 3 m over roughly 28 m, about 0.11 on average; the last leg stays at
    // height 3, so its grade is close to zero.
    EXPECT_GT(path.GradeAt(40.0f), 0.05f);
    EXPECT_NEAR(path.GradeAt(path.length() - 5.0f), 0.0f, 1e-3f);
    EXPECT_GT(path.DirectionAt(10.0f).z, 0.99f);

    const RoutePath circle = RoutePath::Through(Arc(30.0f, 0.0f, 180.0f, 15.0f));
    // A half circle of radius 30 bends by 1/30 per metre and is about 94.2 m long. The middle is
    // sampled, away from the ends.
    EXPECT_NEAR(circle.CurvatureAt(circle.length() * 0.5f), 1.0f / 30.0f, 0.003f);
    EXPECT_NEAR(circle.length(), 3.14159f * 30.0f, 1.0f);
    EXPECT_NEAR(RoutePath::Through({{{0, 0, 0}}, {{0, 0, 50}}}).CurvatureAt(25.0f), 0.0f, 1e-4f);
}

TEST(RoutePath, AGoalBesideBothLegsOfAHairpinIsReachedOnTheFirst) {
    // Out along x = 0, round a bend and back along x = 12: a goal at x = 7 is nearer the way back.
    std::vector<RoutePoint> points = {{{0, 0, 0}}, {{0, 0, 80}}};
    // The arc's x runs from -6 to 6 and is shifted by 6, so the bend starts on the way out at x =
    // 0 and ends on the way back at x = 12.
    for (const RoutePoint& p : Arc(6.0f, 180.0f, 360.0f, 30.0f))
        points.push_back({p.position + glm::vec3(6, 0, 90)});
    points.push_back({{12, 0, 0}});
    const RoutePath path = RoutePath::Through(points);
    const glm::vec3 goal{7.0f, 0.0f, 40.0f};
    // The goal lies 7 m from the way out and 5 m from the way back, both within the reach of 10.
    // FirstApproach must settle for the earlier leg at z = 40, while Nearest over the whole path
    // picks the closer one.
    const float first = path.FirstApproach(goal, 0.0f, 10.0f);
    EXPECT_NEAR(path.PointAt(first).x, 0.0f, 0.01f);
    EXPECT_NEAR(path.PointAt(first).z, 40.0f, 0.5f);
    EXPECT_NEAR(path.PointAt(path.Nearest(goal, 0.0f, path.length())).x, 12.0f, 0.5f);
    // From past the first pass on, the way back is the approach.
    EXPECT_NEAR(path.PointAt(path.FirstApproach(goal, first + 20.0f, 10.0f)).x, 12.0f, 0.5f);
}

// Every bus of the game on a wide flat yard, steered by a PathDriver through the driver's seat.
class PathDriverTest : public ::testing::TestWithParam<size_t> {
protected:
    PathDriverTest() {
        engine::GameObject& ground = w.world.CreateObject("Ground");
        // The box is 1 m thick and centred at -0.5, so its top is at height 0. Along z it spans
        // -70 to 190, which leaves room around a route that ends at 150.
        ground.transform.SetPosition({0.0f, -0.5f, 60.0f});
        ground.AddComponent<engine::BoxCollider>().size = {200.0f, 1.0f, 260.0f};
        bus = &trailbus::BusFactory::Build(w.world, ground,
                                           trailbus::testing::ShippedContent()->buses.at(GetParam()));
        // BusFactory builds the bus under the ground object; it is detached, placed and then
        // activated, so it starts at the origin of the world.
        bus->SetParent(nullptr, false);
        bus->transform.SetPosition({0.0f, 0.4f, 0.0f});
        bus->SetActive(true);
        // One second lets the bus settle from its starting height before a driver takes over.
        w.Seconds(1.0);
    }

    // Drives for `seconds`, tracking how far the bus's origin strays from the path.
    void Drive(PathDriver& driver, double seconds) {
        for (int frame = 0; frame < w.loop.FramesFor(seconds); ++frame) {
            const std::optional<BusState> state = DriverSeat::Read(*bus);
            // A failed ASSERT leaves Drive but not the test that called it, so the checks after
            // the call still run.
            ASSERT_TRUE(state);
            DriverSeat::Press(w.world.input(), driver.Drive(*state, 1.0f / 60.0f));
            w.Frames(1);
            const glm::vec3 at = bus->transform.position();
            // The maximum is kept across calls, and the nearest point is sought over the whole
            // path, so this measures straying sideways and not progress.
            worstOffset = std::max(
                worstOffset,
                GroundDistance(driver.path().PointAt(driver.path().Nearest(at, 0, driver.path().length())),
                               at));
        }
    }

    engine::testing::TestWorld w;
    engine::GameObject* bus = nullptr;
    float worstOffset = 0.0f;
};

TEST_P(PathDriverTest, FollowsAnSBendAndComesToRestOnItsStopWithoutRollingOrReversing) {
    // 20 m straight, a 25 m radius bend left, one right, and 50 m straight to the stop.
    std::vector<RoutePoint> points = {{{0, 0, 0}}, {{0, 0, 20}}};
    for (const RoutePoint& p : Arc(25.0f, 0.0f, 90.0f, 15.0f))
        points.push_back({{25.0f - p.position.x, 0, 20.0f + p.position.z}});
    // The second arc starts at (25, 45), exactly where the first one ends, and finishes at (50,
    // 70). The repeated point relies on RoutePath dropping points that nearly coincide.
    for (const RoutePoint& p : Arc(25.0f, 0.0f, 90.0f, 15.0f))
        points.push_back({{25.0f + p.position.z, 0, 70.0f - p.position.x}});
    points.push_back({{50, 0, 120}});
    points.push_back({{50, 0, 150}});
    RoutePath path = RoutePath::Through(points);
    // Measured before the path is moved into the driver. The stop is about 148 m along, and the
    // path goes on for 30 m beyond it, so the bus has to stop by its goal and not by running out
    // of path.
    const float stop = path.Nearest({50, 0, 120}, 0, path.length());
    PathDriver driver(std::move(path), stop);

    Drive(driver, 60.0);
    EXPECT_LT(worstOffset, 1.2f) << "strayed from the path";
    EXPECT_TRUE(driver.standing());
    EXPECT_LT(GroundDistance(bus->transform.position(), {50, 0, 120}), 0.5f);
    // A forward z above 0.995 means a heading within about 6 degrees of the z axis.
    EXPECT_GT(bus->transform.forward().z, 0.995f) << "not in line with the path's end";
    // Held on the handbrake, it stays where it stopped.
    const glm::vec3 rested = bus->transform.position();
    Drive(driver, 10.0);
    EXPECT_LT(GroundDistance(bus->transform.position(), rested), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(EveryBus, PathDriverTest,
                         ::testing::Range(size_t{0}, trailbus::testing::ShippedContent()->buses.size()),
                         [](const auto& info) {
                             // The bus name becomes part of the test name. GoogleTest takes only
                             // letters, digits and underscores there and needs the names to be
                             // unique, so shipped bus names have to comply.
                             return trailbus::testing::ShippedContent()->buses[info.param].name;
                         });

// The runner's drive-to on the test levels' first career level: a finish volume at the end of a track.
class DriveToTest : public ::testing::Test {
protected:
    DriveToTest() {
        std::string error;
        folder = TemporaryFolder::Create(error);
        CommandLine options;
        options.headless = true;
        game = std::make_unique<GameApp>(
            log, options, folder->path(),
            [](engine::SceneManager& scenes) {
                RegisterScenes(scenes, trailbus::testing::TestContent("mechanics"));
            },
            trailbus::testing::TestContent("mechanics")->ads);
    }

    ScenarioOutcome Play(const std::string& source) {
        ScenarioScript script = ScenarioScript::Parse(source);
        // Parse errors fail the test but do not stop it; the script is still run.
        for (const std::string& error : script.errors) ADD_FAILURE() << error;
        std::ostringstream out;
        return ScenarioRunner(game->world(), out, folder->path()).Run(script);
    }

    // Members are destroyed in reverse order, so the game goes before the log and the folder it
    // was given.
    std::unique_ptr<TemporaryFolder> folder;
    engine::Log log;
    std::unique_ptr<GameApp> game;
};

TEST_F(DriveToTest, SaysWhyTheBusDidNotGetThere) {
    const std::string level =
        "ads fill max.appopen off\nprefs set Mode \"challange\"\nprefs set LEVEL 1\nscene GamePlay\n";
    // All cases share one game, so the case that needs no level loaded has to come first; the
    // later ones load GamePlay.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"drive-to end", "line 1: drive-to end\n  error: no level is loaded: load GamePlay first"},
        {level + "drive-to Nowhere",
         "line 5: drive-to Nowhere\n  error: the level ended before the bus reached 'Nowhere' (goals done: "
         "Finish)"},
        {level + "drive-to Finish 12",
         "line 5: drive-to Finish 12\n  error: after 12 s the bus has not reached 'Finish' (goals done: "
         "none; driving "
         "to Finish)"},
    };
    for (const auto& [script, message] : cases) {
        // None of the scripts sets After. Had the runner carried on past the error, this check
        // would fail and the outcome would no longer be a script error.
        const ScenarioOutcome outcome = Play(script + "\nexpect pref After 1\n");
        EXPECT_EQ(outcome.status, ScenarioOutcome::Status::ScriptError) << script;
        EXPECT_EQ(outcome.message, message);
    }
}

}  // namespace
}  // namespace app
