/*
 * Checks that every bus of the "mechanics" test content climbs the ramp of career level 2 from a
 * standstill and reaches the finish. Mode, level and bus are written to the preferences before the
 * scene is loaded; the test then waits out the objective, sets the bus down just before the ramp
 * and holds full throttle.
 */
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/level/GameObjectsContainer.h"
#include "game/state/GameContext.h"
#include "game/state/GameMode.h"
#include "game/state/PrefsManager.h"
#include "game/ui/UIManagerObject.h"
#include "scenes/GamePlayScene.h"
#include "support/TestContent.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace trailbus {
namespace {

constexpr int kRampLevel = 2;          // career level 2: a ramp of 8 degrees up onto a hill
constexpr double kUntilDriving = 8.0;  // seconds: the objective is typed and closed by then
constexpr int kDriveFrames = 60 * 60;  // a minute at full throttle is plenty

class BusClimbTest : public ::testing::TestWithParam<size_t> {};

TEST_P(BusClimbTest, FromAStandstillAtItsFootEveryBusClimbsTheRampToTheFinish) {
    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
    PrefsManager::SetGameMode(GameMode::Career());
    PrefsManager::SetCurrentLevel(kRampLevel);
    PrefsManager::SetSelectedPlayerValue(static_cast<int>(GetParam()));
    w.world.scenes().Register("GamePlay", GamePlayScene::MakeBuilder(testing::TestContent("mechanics")));
    ASSERT_TRUE(w.world.scenes().LoadScene("GamePlay"));
    w.Seconds(kUntilDriving);
    ASSERT_NE(UIManagerObject::instance, nullptr);

    // Standing at the foot of the ramp, so nothing is carried up by a run at it.
    const LevelDefinition& level = testing::TestContent("mechanics")->career.at(kRampLevel - 1);
    const auto ramp = std::find_if(level.objects.begin(), level.objects.end(),
                                   [](const auto& o) { return o.shape == TerrainShape::Ramp; });
    ASSERT_NE(ramp, level.objects.end());
    // The ramp's position is its centre and its length runs along the slope, so the cosine gives
    // the length on the ground. A 40 m ramp at 8 degrees begins 19.8 m before its centre.
    const float foot = ramp->pose.position.z - 0.5f * ramp->size.z * std::cos(glm::radians(ramp->pitch));
    engine::GameObject& bus = *GameObjectsContainer::Instance->playerObj;
    auto& body = *bus.GetComponent<engine::RigidBody>();
    const float halfLength = bus.GetComponent<engine::BoxCollider>()->size.z * 0.5f;
    // Leaves 1 m between the nose and the foot: the centre of an 11 m bus goes 6.5 m before it.
    // The quaternion, with w first, is no rotation.
    body.Teleport({ramp->pose.position.x, body.position().y, foot - halfLength - 1.0f},
                  glm::quat(1, 0, 0, 0));
    w.Seconds(1);
    ASSERT_LT(std::fabs(body.velocity().z), 0.1f) << "not standing";

    w.world.input().SetAxis(engine::kAxisThrottle, 1.0f);
    bool finished = false;
    // Stops at the first frame that shows the level as complete.
    for (int frame = 0; frame < kDriveFrames && !finished; ++frame) {
        w.Frames(1);
        finished = UIManagerObject::instance->LevelCompleteText->ActiveSelf();
    }
    EXPECT_TRUE(finished) << "stuck at " << GameObjectsContainer::Instance->playerObj->transform.position().z
                          << " m";
}

// The range leaves out its end, so it yields each valid index into the buses once.
INSTANTIATE_TEST_SUITE_P(BusClimb, BusClimbTest,
                         ::testing::Range(size_t{0}, testing::TestContent("mechanics")->buses.size()),
                         [](const auto& info) { return testing::TestContent("mechanics")->buses[info.param].name; });

}  // namespace
}  // namespace trailbus
