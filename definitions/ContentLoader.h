#pragma once

#include "definitions/BusDefinition.h"
#include "definitions/ContentResult.h"
#include "definitions/GameContent.h"
#include "definitions/LevelDefinition.h"
#include "definitions/LoadedContent.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace engine {
class Log;
}

namespace trailbus {

// Reads the game's content files: the level lists content/levels/career.json, parking.json and
// free.json, the buses of content/buses.json, the bus stops' passengers of content/passengers.json,
// the build settings of content/build.json and the advert settings of content/ads.json. A file is
// taken whole or rejected with the first fault found, naming the file, the field and the reason.
class ContentLoader {
public:
    // `file` is the name the messages give the file ("content/levels/career.json").
    static ContentResult<std::vector<LevelDefinition>> ParseLevels(std::string_view text,
                                                                   std::string_view file);
    static ContentResult<std::vector<BusDefinition>> ParseBuses(std::string_view text, std::string_view file);
    // At least one civilian and one construction worker.
    static ContentResult<std::vector<PassengerDefinition>> ParsePassengers(std::string_view text,
                                                                           std::string_view file);

    // Reads every content file below `contentDir`. A missing or rejected file's part of the content
    // is replaced by one plain flat level, one plain bus or the default settings, and its fault is
    // listed.
    static LoadedContent Read(const std::filesystem::path& contentDir);
    // The same, with each fault logged as an error that names it, so the game still starts.
    static GameContent Load(const std::filesystem::path& contentDir, engine::Log& log);

    // The level and bus used in place of a rejected file.
    static LevelDefinition FallbackLevel();
    static BusDefinition FallbackBus();
    static std::vector<PassengerDefinition> FallbackPassengers();
};

}  // namespace trailbus
