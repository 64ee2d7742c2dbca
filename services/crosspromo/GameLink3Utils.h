/*
 * Names the settings file and icons for one handler's cache; changing either name makes the
 * handler stop finding what an earlier run stored under it.
 */
#pragma once

#include "services/crosspromo/PromoCacheFiles.h"

#include <filesystem>
#include <string_view>
#include <utility>

namespace trailbus {

// The cache files of GameLink3Handler.
class GameLink3Utils : public PromoCacheFiles {
public:
    static constexpr std::string_view kSettingsFileName = "GameLink3_NativeAds.json";
    static constexpr std::string_view kIconPrefix = "Gamelink3NativeAds_";

    explicit GameLink3Utils(std::filesystem::path dataFolder)
        : PromoCacheFiles(std::move(dataFolder), kSettingsFileName, kIconPrefix) {}
};

}  // namespace trailbus
