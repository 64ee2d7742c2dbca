#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// The folder that holds the player's progress and the game's logs: the override when given,
// else $XDG_DATA_HOME/trailbus, else ~/.local/share/trailbus. The folder is created if missing.
std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& override);

}  // namespace engine
