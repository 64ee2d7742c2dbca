/*
 * Looks for a DejaVu font by trying each file name in each of a fixed list of folders and returns
 * the first that is a regular file.
 */
#include "engine/backends/desktop/ui/FontLocator.h"

#include <array>
#include <system_error>

namespace engine {

std::optional<std::filesystem::path> FontLocator::Find() {
    static constexpr std::array<const char*, 4> kFolders{"/usr/share/fonts/truetype/dejavu",
                                                         "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                                                         "/usr/local/share/fonts"};
    static constexpr std::array<const char*, 2> kFiles{"DejaVuSans-Bold.ttf", "DejaVuSans.ttf"};
    // File names form the outer loop, so a bold file in the last folder still wins over a regular
    // one in the first.
    for (const char* file : kFiles) {
        for (const char* folder : kFolders) {
            const std::filesystem::path candidate = std::filesystem::path(folder) / file;
            // With an error_code, a failed lookup counts as not found instead of throwing.
            std::error_code error;
            if (std::filesystem::is_regular_file(candidate, error)) return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace engine
