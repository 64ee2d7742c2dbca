/*
 * Supplies PromoCacheFiles with the settings file name and icon prefix of the more-apps page,
 * where position 2 gives MoreAppIcon_2.png in the data folder.
 */
#pragma once

#include "services/crosspromo/PromoCacheFiles.h"

#include <filesystem>
#include <string_view>
#include <utility>

namespace trailbus {

// The cache files of the more-apps page, MoreAppsHandler.
class Utils : public PromoCacheFiles {
public:
    static constexpr std::string_view kSettingsFileName = "Kastrel_MoreApps.json";
    static constexpr std::string_view kIconPrefix = "MoreAppIcon_";

    explicit Utils(std::filesystem::path dataFolder)
        : PromoCacheFiles(std::move(dataFolder), kSettingsFileName, kIconPrefix) {}
};

}  // namespace trailbus
