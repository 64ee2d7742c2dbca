/*
 * Checks the bus stops of a level list against the passengers and buses that come from other
 * files. It walks levels and objects in file order and stops at the first stop that does not fit,
 * turning the reason into an error that names the place by index. The civilians and buses in the
 * content must be filled in before the call.
 */
#include "definitions/ContentFit.h"

#include <fmt/format.h>

namespace trailbus {

namespace {

// Returns the reason a stop does not fit, or nothing. With 5 spawn points, a bus with 4 paths of
// the stop's kind is refused, while one with 6 or with none passes.
std::optional<std::string> Misfit(const LevelDefinition& level, const LevelObjectDefinition& stop,
                                  const GameContent& content) {
    const size_t waiting = stop.stage.spawnPoints.size();
    if (level.isCivilian && waiting > content.civilians.size()) {
        return fmt::format("{} passengers wait here, but passengers.json has {} civilians", waiting,
                           content.civilians.size());
    }
    const bool pickUp = stop.kind == LevelObjectKind::PickUpStop;
    for (const BusDefinition& bus : content.buses) {
        const std::vector<BusPath>& paths = pickUp ? bus.PickUpPath : bus.DropOffPath;
        // A bus without paths of the kind is allowed: its passengers stand where they are.
        if (!paths.empty() && paths.size() < waiting) {
            return fmt::format("{} passengers use this stop, but bus \"{}\" has {} {} paths", waiting,
                               bus.name, paths.size(), pickUp ? "PickUpPath" : "DropOffPath");
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<ContentError> ContentFit::CheckStops(const std::vector<LevelDefinition>& levels,
                                                   const std::string& file, const GameContent& content) {
    for (size_t i = 0; i < levels.size(); ++i) {
        for (size_t j = 0; j < levels[i].objects.size(); ++j) {
            const LevelObjectDefinition& object = levels[i].objects[j];
            if (object.kind != LevelObjectKind::PickUpStop && object.kind != LevelObjectKind::DropOffStop)
                continue;
            if (std::optional<std::string> reason = Misfit(levels[i], object, content)) {
                return ContentError{file, fmt::format("levels[{}].objects[{}].civilianSpawnPoint", i, j),
                                    std::move(*reason)};
            }
        }
    }
    return std::nullopt;
}

}  // namespace trailbus
