#pragma once

#include "engine/ui/Sprite.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace trailbus {

// Where one cross-promotion handler keeps its cache in the data folder: the settings file (the
// last accepted descriptor, as downloaded) and the icon of each app, named by the handler's icon
// prefix, the app's position and ".png". File names come only from these constants and a position,
// never from downloaded text.
class PromoCacheFiles {
public:
    PromoCacheFiles(std::filesystem::path dataFolder, std::string_view settingsFileName,
                    std::string_view iconPrefix);

    std::filesystem::path GetSettingsFilePath() const;
    bool ConfigFileExists() const;
    std::filesystem::path GetImagePath(int position) const;
    // The icon at `position` as a sprite; nothing when it is missing or not a picture.
    std::optional<engine::Sprite> GetSprite(int position) const;

private:
    std::filesystem::path dataFolder_;
    std::string settingsFileName_;
    std::string iconPrefix_;
};

}  // namespace trailbus
