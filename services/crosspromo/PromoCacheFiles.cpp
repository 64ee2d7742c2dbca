/*
 * Builds the paths of one handler's cached settings and icons from a folder, a file name and a
 * prefix; the disk is touched only to test for the settings file or to load an icon.
 */
#include "services/crosspromo/PromoCacheFiles.h"

#include <fmt/format.h>

#include <system_error>
#include <utility>

namespace trailbus {

PromoCacheFiles::PromoCacheFiles(std::filesystem::path dataFolder, std::string_view settingsFileName,
                                 std::string_view iconPrefix)
    : dataFolder_(std::move(dataFolder)), settingsFileName_(settingsFileName), iconPrefix_(iconPrefix) {}

std::filesystem::path PromoCacheFiles::GetSettingsFilePath() const {
    return dataFolder_ / settingsFileName_;
}

// The error_code overload turns a failed lookup into false instead of an exception, and a
// directory of that name also counts as absent.
bool PromoCacheFiles::ConfigFileExists() const {
    std::error_code error;
    return std::filesystem::is_regular_file(GetSettingsFilePath(), error);
}

std::filesystem::path PromoCacheFiles::GetImagePath(int position) const {
    return dataFolder_ / fmt::format("{}{}.png", iconPrefix_, position);
}

std::optional<engine::Sprite> PromoCacheFiles::GetSprite(int position) const {
    return engine::Sprite::FromPngFile(GetImagePath(position));
}

}  // namespace trailbus
