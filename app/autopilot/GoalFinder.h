#pragma once

#include "app/autopilot/AutopilotGoal.h"

#include <optional>

namespace engine {
class World;
}

namespace app {

// Reads the level's next goal off the scene the way a player follows the game's guidance: the
// object the bus's guidance arrow points at, and where the arrow points nowhere, the level's finish.
class GoalFinder {
public:
    static std::optional<AutopilotGoal> Current(const engine::World& world);
    // The goal that `object` stands for.
    static AutopilotGoal Of(engine::GameObject& object);
};

}  // namespace app
