/*
 * Fixes the file names of one cache within the data folder; they must stay distinct from other
 * handlers' names, or the caches would overwrite each other.
 */
#pragma once

#include "services/crosspromo/PromoCacheFiles.h"

#include <filesystem>
#include <string_view>
#include <utility>

namespace trailbus {

// The cache files of IconLinkHandler.
class IconLinkUtils : public PromoCacheFiles {
public:
    static constexpr std::string_view kSettingsFileName = "icon_Ads.json";
    static constexpr std::string_view kIconPrefix = "IconAds_";

    explicit IconLinkUtils(std::filesystem::path dataFolder)
        : PromoCacheFiles(std::move(dataFolder), kSettingsFileName, kIconPrefix) {}
};

}  // namespace trailbus
