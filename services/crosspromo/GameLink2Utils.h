/*
 * Hands PromoCacheFiles a settings file name and icon prefix that differ from those of
 * GameLink3Utils and IconLinkUtils, so these caches can share one data folder.
 */
#pragma once

#include "services/crosspromo/PromoCacheFiles.h"

#include <filesystem>
#include <string_view>
#include <utility>

namespace trailbus {

// The cache files of GameLink2Handler.
class GameLink2Utils : public PromoCacheFiles {
public:
    static constexpr std::string_view kSettingsFileName = "GameLink2_NativeAds.json";
    static constexpr std::string_view kIconPrefix = "Gamelink2NativeAds_";

    explicit GameLink2Utils(std::filesystem::path dataFolder)
        : PromoCacheFiles(std::move(dataFolder), kSettingsFileName, kIconPrefix) {}
};

}  // namespace trailbus
