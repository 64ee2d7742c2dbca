/*
 * Takes the first location available, in the order override, XDG_DATA_HOME, HOME and working
 * directory, and tries to create it with its missing parents.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace engine {

std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& override) {
    std::filesystem::path folder;
    if (override) {
        folder = *override;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        // A variable that is set but empty counts as unset and falls through to the next choice.
        folder = std::filesystem::path(xdg) / "trailbus";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = std::filesystem::path(home) / ".local" / "share" / "trailbus";
    } else {
        folder = std::filesystem::current_path() / "trailbus-data";
    }
    std::error_code ignored;  // an unwritable folder is reported by whoever writes into it
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

}  // namespace engine
