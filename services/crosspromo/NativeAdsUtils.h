/*
 * Binds the shared path building of PromoCacheFiles to one settings file name and one icon prefix,
 * so the icon at position 3 is NativeAds_3.png in the data folder.
 */
#pragma once

#include "services/crosspromo/PromoCacheFiles.h"

#include <filesystem>
#include <string_view>
#include <utility>

namespace trailbus {

// The cache files of NativeAdsHandler.
class NativeAdsUtils : public PromoCacheFiles {
public:
    static constexpr std::string_view kSettingsFileName = "Kastrel_NativeAds.json";
    static constexpr std::string_view kIconPrefix = "NativeAds_";

    explicit NativeAdsUtils(std::filesystem::path dataFolder)
        : PromoCacheFiles(std::move(dataFolder), kSettingsFileName, kIconPrefix) {}
};

}  // namespace trailbus
