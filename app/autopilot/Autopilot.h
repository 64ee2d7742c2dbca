#pragma once

#include "app/autopilot/AutopilotGoal.h"
#include "app/autopilot/LegPlanner.h"
#include "app/autopilot/PathDriver.h"
#include "app/autopilot/PlayerView.h"
#include "app/autopilot/ReverseIntoBay.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace trailbus {
class UIManagerObject;
}

namespace app {

// Plays the level of the "GamePlay" scene by itself, as a careful player would, with nothing but a
// player's means: it closes the objective panel once the statement is read, follows the guidance
// arrow from goal to goal along the level's route (LevelRoute), slows for bends and slopes, stands
// in each bay until its stage takes the bus, and keeps its hands off while a stage's scene plays.
// It drives through the four driving inputs of the input layer (DriverSeat).
//
// Put it on an object that survives scene loads: it plays every level loaded while it is enabled,
// and waits in the menus. Disabling it lets go of every input.
class Autopilot : public engine::Component {
public:
    enum class Outcome {
        NoLevel,    // no level scene is loaded
        Playing,    // the level is under way
        Completed,  // the level was won
        Failed,     // the level was lost; failure() says why
        TimeUp,     // the free mode's clock ran out
    };

    // A goal done, with its name as it was then.
    struct Reached {
        std::string name;
        engine::Ref<engine::GameObject> object;
    };

    Outcome outcome() const { return outcome_; }
    // The goals done in the level in play, in order.
    const std::vector<Reached>& goalsReached() const { return goalsReached_; }
    // The goal driven to now.
    const std::optional<AutopilotGoal>& goal() const { return goal_; }
    // What the level's fail statement said, or why the autopilot is stuck.
    const std::string& failure() const { return failure_; }
    // Seconds left on the level's countdown when the level was won.
    float secondsLeftAtEnd() const { return secondsLeftAtEnd_; }
    // Seconds the countdown ran while the level was played, up to its end.
    float secondsOnTheClock() const { return secondsOnTheClock_; }

    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    static constexpr float kReadingSeconds = 0.6f;  // real seconds a finished statement is read
    static constexpr float kStuckSeconds = 8.0f;    // standing at a goal that never moves on

    void StartLevel(trailbus::UIManagerObject& hud);
    void Look(trailbus::UIManagerObject& hud);
    void Drive(float dt);
    void ReadAndClose(trailbus::UIManagerObject& hud);
    void EndLevel(Outcome outcome);
    void GoalDone();

    engine::Ref<trailbus::UIManagerObject> hud_;
    Outcome outcome_ = Outcome::NoLevel;
    PlayerScreen screen_ = PlayerScreen::Watching;
    std::optional<LegPlanner> planner_;
    std::optional<AutopilotGoal> goal_;
    std::optional<PathDriver> driver_;
    std::optional<ReverseIntoBay> reverser_;  // instead of the driver, for a bay behind the bus
    std::vector<Reached> goalsReached_;
    std::string failure_;
    float secondsLeftAtEnd_ = 0.0f;
    float secondsOnTheClock_ = 0.0f;
    float standingFor_ = 0.0f;  // scaled seconds standing at the goal
    std::string readText_;      // the statement as last seen typed
    double readSince_ = 0.0;    // real time it was first seen so
};

}  // namespace app
