#pragma once

#include "app/ScenarioOutcome.h"
#include "app/ScenarioScript.h"

#include <optional>

namespace engine {
class World;
}

namespace app {

// The `expect` lines of a scenario: what the game shows now, compared with what the line asks for.
class ScenarioExpectations {
public:
    // Nothing when the expectation holds.
    static std::optional<Mismatch> Check(const ScenarioCommand& command, const engine::World& world);
};

}  // namespace app
