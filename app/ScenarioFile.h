#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The largest script the runner reads; the longest scenario is a few kilobytes.
constexpr std::size_t kScenarioFileLimit = 1024 * 1024;

// The bytes of a scenario script. It must be a readable regular file of at most
// kScenarioFileLimit bytes: a folder, a device, a FIFO or a socket is refused without waiting on it.
// Returns nothing and says why in `error`.
std::optional<std::string> ReadScenarioFile(const std::filesystem::path& file, std::string& error);

}  // namespace app
