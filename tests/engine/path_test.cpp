// The path walker, the leg swing of walking figures, poses driven by an animator and object
// templates.
#include "engine/anim/Animator.h"
#include "engine/anim/LegSwing.h"
#include "engine/anim/ParameterPose.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/path/PathWalker.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

// Builds a container whose children are the waypoints, in the order given. The points are placed
// in world space, and the world owns the objects.
GameObject& Path(World& world, const std::vector<glm::vec3>& points) {
    GameObject& path = world.CreateObject("Path");
    for (const glm::vec3& point : points) world.CreateObject("Point", &path).transform.SetPosition(point);
    return path;
}

struct Walk : ::testing::Test {
    // A disabled walker at (0, 0, -2) on a path of three points along +Z, a metre apart, walking 2 m/s.
    Walk() {
        path = &Path(w.world, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}});
        person = &w.world.CreateObject("Person");
        person->transform.SetPosition({0, 0, -2});
        walker = &person->AddComponent<PathWalker>();
        walker->pathContainer = path;
        walker->speed = 2.0f;
        walker->SetEnabled(false);
        // Each listener appends its waypoint's index, so the list gives the order of arrival as
        // well as the count.
        for (int i = 0; i < 3; ++i) walker->EventAt(i).AddListener([this, i] { reached.push_back(i); });
        // The walker goes through one frame while disabled, so a test enables a component that is
        // already part of the world.
        w.Frames(1);
    }

    glm::vec3 At() const { return person->transform.position(); }

    testing::TestWorld w;
    GameObject* path = nullptr;
    GameObject* person = nullptr;
    PathWalker* walker = nullptr;
    std::vector<int> reached;
};

TEST_F(Walk, StandsUntilEnabledThenWalksToThePathAndAlongIt) {
    w.Seconds(1.0);
    EXPECT_EQ(At(), glm::vec3(0, 0, -2));
    walker->SetEnabled(true);
    w.Seconds(0.5);  // a metre of the two to the start
    // Half a second at 2 m/s takes it from -2 to -1. The tolerance covers one frame's walk, 2 / 60
    // = 0.033 m.
    EXPECT_NEAR(At().z, -1.0f, 0.05f);
    EXPECT_TRUE(reached.empty());
    EXPECT_EQ(walker->currentPoint, 0);
    w.Seconds(1.1);  // the start, then the next point
    // After 1.6 s it has walked 3.2 m: the first waypoint came at 2 m and the second at 3 m, while
    // the third is still ahead at 4 m.
    EXPECT_THAT(reached, ElementsAre(0, 1));
    EXPECT_EQ(walker->currentPoint, 1);
    w.Seconds(1.0);
    EXPECT_THAT(reached, ElementsAre(0, 1, 2));
    EXPECT_TRUE(walker->finished());
    // 2.6 s would be enough for 5.2 m, but the path ends after 4 m. The exact comparison shows
    // that the walker stops on the last point and does not overshoot.
    EXPECT_EQ(At(), glm::vec3(0, 0, 2));
    EXPECT_NEAR(glm::dot(person->transform.forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-4f);
}

TEST_F(Walk, WithoutMoveToPathItStartsOnTheFirstWaypoint) {
    walker->moveToPath = false;
    walker->SetEnabled(true);
    w.Frames(1);
    EXPECT_THAT(reached, ElementsAre(0));
    // One frame is enough to jump to the first waypoint, report it and walk that frame's 2 / 60 m
    // onwards.
    EXPECT_NEAR(At().z, 2.0f / 60.0f, 1e-4f);
}

TEST_F(Walk, PauseHoldsItWhereItIsAndAnEventMayPauseIt) {
    walker->EventAt(1).AddListener([this] { walker->Pause(); });
    walker->SetEnabled(true);
    w.Seconds(3.0);
    EXPECT_TRUE(walker->paused());
    // The whole way takes 2 s, so after 3 s only the pause explains this place. Being exactly on
    // the point means that the rest of that frame's step was not walked.
    EXPECT_EQ(At(), glm::vec3(0, 0, 1));
    EXPECT_THAT(reached, ElementsAre(0, 1));
    walker->Resume();
    w.Seconds(1.0);
    EXPECT_THAT(reached, ElementsAre(0, 1, 2));
}

TEST_F(Walk, ALoopingPathStartsOverAndAReplacedPathIsWalkedFromItsStart) {
    walker->loop = true;
    walker->SetEnabled(true);
    w.Seconds(3.1);  // 2 m to the start, 2 along, 2 back to the start
    // The 6 m take 3 s and the next waypoint would need 3.5 s, so 3.1 s falls between the two
    // arrivals.
    EXPECT_THAT(reached, ElementsAre(0, 1, 2, 0));

    walker->SetEnabled(false);
    reached.clear();
    walker->pathContainer = &Path(w.world, {{5, 0, 0}});
    walker->SetEnabled(true);
    EXPECT_EQ(walker->currentPoint, 0);
    // The walker starts about 0.2 m past the old first point, so the 5 m take some 2.5 s. With a
    // single waypoint the loop leads back to the same place, so it is still there at 4 s.
    w.Seconds(4.0);
    EXPECT_EQ(At(), glm::vec3(5, 0, 0));
}

TEST_F(Walk, WithoutAPathItStands) {
    walker->pathContainer = {};
    walker->SetEnabled(true);
    w.Seconds(1.0);
    EXPECT_EQ(At(), glm::vec3(0, 0, -2));
    EXPECT_FALSE(walker->finished());
}

TEST(LegSwing, TheLegsSwingWithTheSpeedAndStandStraightAtRest) {
    testing::TestWorld w;
    GameObject& person = w.world.CreateObject("Person");
    GameObject& leftLeg = w.world.CreateObject("LeftLeg", &person);
    GameObject& rightLeg = w.world.CreateObject("RightLeg", &person);
    auto& swing = person.AddComponent<LegSwing>();
    swing.leftLeg = leftLeg;
    swing.rightLeg = rightLeg;
    w.Frames(1);

    // Moves the person at the given speed and returns the largest leg angle on the way. The
    // component is told no speed, so it has to find it from the movement. glm::angle gives no
    // direction, so legs swinging opposite ways compare as equal.
    const auto largestAngleOver = [&](double seconds, float speed) {
        float largest = 0.0f;
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            person.transform.SetPosition(person.transform.position() + glm::vec3(0, 0, speed / 60.0f));
            w.Frames(1);
            largest = std::max(largest, std::abs(swing.legAngle()));
            EXPECT_NEAR(glm::angle(leftLeg.transform.localRotation()),
                        glm::angle(rightLeg.transform.localRotation()), 1e-4f);
        }
        return largest;
    };
    const float slow = largestAngleOver(2.0, 0.4f);
    const float walking = largestAngleOver(2.0, 1.5f);
    EXPECT_GT(slow, 3.0f);
    // The speeds differ 3.75 times, but maxAngle caps the swing, so no more than a doubling is
    // asked.
    EXPECT_GT(walking, slow * 2.0f);
    EXPECT_LE(walking, swing.maxAngle + 1e-3f);
    // The result is dropped because it includes the swing dying down; what counts is the angle
    // after a second at rest.
    largestAngleOver(1.0, 0.0f);
    EXPECT_NEAR(swing.legAngle(), 0.0f, 0.1f);
}

TEST(ParameterPose, FollowsTheAnimatorsBoolAtItsPace) {
    testing::TestWorld w;
    GameObject& gate = w.world.CreateObject("Gate");
    auto& animator = gate.AddComponent<Animator>();
    GameObject& bar = w.world.CreateObject("Bar", &gate);
    auto& pose = bar.AddComponent<ParameterPose>();
    pose.animator = animator;
    pose.parameter = "isOpen";
    pose.openPosition = {0, 2, 0};
    pose.secondsToMove = 1.0f;
    // Set before the first frame, so the pose finds the gate open when it first looks and does not
    // spend a second moving there.
    animator.SetBool("isOpen", true);
    w.Frames(1);
    EXPECT_EQ(pose.openness(), 1.0f) << "the first pose is taken at once";

    animator.SetBool("isOpen", false);
    w.Seconds(0.5);
    // Half of secondsToMove brings openness from 1 to 0.5, and the bar to 0.5 * 2 = 1 m. The
    // tolerances allow for nearly two frames of 1 / 60 s.
    EXPECT_NEAR(pose.openness(), 0.5f, 0.03f);
    EXPECT_NEAR(bar.transform.localPosition().y, 1.0f, 0.06f);
    w.Seconds(0.6);
    // 1.1 s is more than the move needs, so openness has to stop at exactly zero.
    EXPECT_EQ(pose.openness(), 0.0f);
    EXPECT_EQ(bar.transform.localPosition(), glm::vec3(0.0f));
}

TEST(ObjectTemplate, EachInstanceIsAFreshObjectPlacedAsAsked) {
    testing::TestWorld w;
    GameObject& original = w.world.CreateObject("Civilian");
    original.SetActive(false);
    int built = 0;
    // Builds the whole object anew on each call. The head is placed relative to the person, so it
    // follows when the instance is put in its place afterwards.
    original.AddComponent<ObjectTemplate>().build = [&built](World& world) -> GameObject& {
        GameObject& person = world.CreateObject("Civilian");
        world.CreateObject("Head", &person).transform.SetLocalPosition({0, 1.6f, 0});
        ++built;
        return person;
    };
    GameObject& parent = w.world.CreateObject("Stop");
    parent.transform.SetPosition({10, 0, 0});
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // Position and turn are meant in world space: the parent stands at x = 10, yet the instance is
    // expected at x = 10 and not 20.
    GameObject& first = ObjectTemplate::Instantiate(original, {10, 0, 5}, turned, &parent);
    GameObject& second = ObjectTemplate::Instantiate(original, {12, 0, 5}, turned, &parent);
    EXPECT_EQ(built, 2);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.parent(), &parent);
    EXPECT_TRUE(first.ActiveInHierarchy());
    EXPECT_NEAR(glm::distance(first.transform.position(), glm::vec3(10, 0, 5)), 0.0f, 1e-5f);
    // The head is on the axis of the turn, so the 90 degrees do not move it sideways: (12, 0, 5)
    // plus 1.6 up.
    EXPECT_NEAR(glm::distance(second.Find("Head")->transform.position(), glm::vec3(12, 1.6f, 5)), 0.0f,
                1e-5f);
    EXPECT_FALSE(original.ActiveSelf());
}

}  // namespace
}  // namespace engine
