#pragma once

#include "app/ScenarioScript.h"

#include <optional>
#include <string>

namespace engine {
class World;
}

namespace app {

// The runner's hold on the stand-ins for the player's surroundings: the calendar the daily and
// timed rewards count by, and how the store answers the in-app review.
class ScenarioStandIns {
public:
    // Carries out a `clock ...` or `review ...` line; says why when it cannot.
    static std::optional<std::string> Run(const ScenarioCommand& command, engine::World& world);
};

}  // namespace app
