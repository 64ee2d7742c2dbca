// The level prover: every level of the game's content, played by the autopilot on a fixed seed from
// the level's start with the first bus, must be won before its countdown runs out. Each level is
// a test of its own, so CTest plays them side by side; each logs the time it left on the clock.

#include "app/autopilot/Autopilot.h"
#include "engine/core/World.h"
#include "game/state/GameContext.h"
#include "game/state/GameMode.h"
#include "game/state/PrefsManager.h"
#include "scenes/GamePlayScene.h"
#include "support/ShippedContent.h"
#include "support/TestWorld.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

using trailbus::GameMode;
using trailbus::LevelDefinition;

struct LevelCase {
    GameMode mode;
    int number;  // 1-based, as "LEVEL" stores it
    const LevelDefinition* level;
};

std::vector<LevelCase> EveryLevel() {
    const trailbus::GameContent& content = *trailbus::testing::ShippedContent();
    std::vector<LevelCase> cases;
    for (size_t i = 0; i < content.career.size(); ++i)
        cases.push_back({GameMode::Career(), static_cast<int>(i + 1), &content.career[i]});
    for (size_t i = 0; i < content.parking.size(); ++i)
        cases.push_back({GameMode::Parking(), static_cast<int>(i + 1), &content.parking[i]});
    cases.push_back({GameMode::Free(), 1, &content.free});
    return cases;
}

class LevelProver : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelProver, TheAutopilotWinsTheLevelBeforeItsCountdownRunsOut) {
    const LevelCase& c = GetParam();
    engine::testing::TestWorld w;
    trailbus::GameContext::Scope context{w.world};
    trailbus::PrefsManager::SetGameMode(c.mode);
    trailbus::PrefsManager::SetCurrentLevel(c.number);
    w.world.scenes().Register("GamePlay",
                              trailbus::GamePlayScene::MakeBuilder(trailbus::testing::ShippedContent()));
    engine::GameObject& seat = w.world.CreateObject("Autopilot");
    w.world.DontDestroyOnLoad(seat);
    const Autopilot& autopilot = seat.AddComponent<Autopilot>();
    ASSERT_TRUE(w.world.scenes().LoadScene("GamePlay"));

    const float countdown = c.level->timeToCompleteLevel * 60.0f;
    // The clock stands still while the objective is read and while stages play their scenes.
    const int limit = w.loop.FramesFor(c.level->timeToStartLevel + 3.0 * countdown + 60.0);
    for (int frame = 0; frame < limit; ++frame) {
        w.Frames(1);
        if (autopilot.outcome() != Autopilot::Outcome::Playing &&
            autopilot.outcome() != Autopilot::Outcome::NoLevel)
            break;
        ASSERT_TRUE(autopilot.failure().empty()) << c.level->name << ": " << autopilot.failure();
    }
    ASSERT_EQ(autopilot.outcome(), Autopilot::Outcome::Completed)
        << c.level->name << ": " << (autopilot.failure().empty() ? "not won" : autopilot.failure());
    const float margin = autopilot.secondsLeftAtEnd();
    EXPECT_GT(margin, 0.0f) << c.level->name;
    fmt::print("{}: won with {:.1f} s of {:.0f} s left ({:.0f} %), {:.1f} s on the clock\n", c.level->name,
               margin, countdown, 100.0f * margin / countdown, autopilot.secondsOnTheClock());
}

INSTANTIATE_TEST_SUITE_P(Content, LevelProver, ::testing::ValuesIn(EveryLevel()),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             return info.param.level->name;
                         });

}  // namespace
}  // namespace app
