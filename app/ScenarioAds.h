#pragma once

#include "app/ScenarioScript.h"

#include <optional>
#include <string>

namespace engine {
class World;
}

namespace app {

// The runner's hold on the simulated ad networks and the remote values: which formats fill,
// failures for the next load or show, the advert on screen watched to its end or closed, and values
// the remote service holds before the launch's fetch.
class ScenarioAds {
public:
    // Carries out an `ads ...` or `remote` line; says why when it cannot. Fill, failures and remote
    // values may be given before the first frame, while the services have not started yet.
    static std::optional<std::string> Run(const ScenarioCommand& command, engine::World& world);
};

}  // namespace app
