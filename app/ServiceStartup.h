#pragma once

#include "definitions/AdSettings.h"

#include <filesystem>

namespace engine {
class World;
}

namespace app {

struct CommandLine;

// Creates the services that survive every scene, in the order they depend on each other, before
// the first scene loads: the analytics services and their wrappers, the reward hub, the simulated
// ad networks, the ad manager with the AdMob mediator and the app-open launcher, the connectivity
// watcher and their panels.
class ServiceStartup {
public:
    // `contentFolder` is where a remote-values file named in the settings is found.
    static void Create(engine::World& world, const CommandLine& options,
                       const std::filesystem::path& dataFolder, const trailbus::AdSettings& ads,
                       const std::filesystem::path& contentFolder);

    // The settings' remote-values source: an http(s) address as it is, a file below the content folder.
    static std::string RemoteSource(const trailbus::AdSettings& ads,
                                    const std::filesystem::path& contentFolder);
};

}  // namespace app
