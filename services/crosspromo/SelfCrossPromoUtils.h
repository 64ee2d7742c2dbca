/*
 * Gives PromoCacheFiles a settings file name and an icon prefix of their own, so this handler's
 * icons, such as SelfCrossPromo_0.png, cannot overwrite those of another prefix.
 */
#pragma once

#include "services/crosspromo/PromoCacheFiles.h"

#include <filesystem>
#include <string_view>
#include <utility>

namespace trailbus {

// The cache files of SelfCrossPromotionHandler.
class SelfCrossPromoUtils : public PromoCacheFiles {
public:
    static constexpr std::string_view kSettingsFileName = "Kastrel_SelfCrossPromo.json";
    static constexpr std::string_view kIconPrefix = "SelfCrossPromo_";

    explicit SelfCrossPromoUtils(std::filesystem::path dataFolder)
        : PromoCacheFiles(std::move(dataFolder), kSettingsFileName, kIconPrefix) {}
};

}  // namespace trailbus
