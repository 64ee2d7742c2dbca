/*
 * Keeps the table of obstacle models and looks rows up by file name or enum value; the list of
 * names for messages comes from the same rows.
 */
#include "definitions/ObstacleModels.h"

#include "engine/core/Assert.h"

#include <array>

namespace trailbus {

namespace {

// The size is written out, so raise it with each new row: a surplus row does not compile, while a
// missing one leaves an entry with an empty name.
constexpr std::array<ObstacleModelInfo, 6> kModels{{
    {"barrier", ObstacleModel::Barrier, {3.0f, 1.0f, 0.6f}, {0.92f, 0.15f, 0.12f}},
    {"wall", ObstacleModel::Wall, {10.0f, 2.0f, 0.5f}, {0.62f, 0.6f, 0.57f}},
    {"rock", ObstacleModel::Rock, {2.5f, 1.8f, 2.5f}, {0.55f, 0.52f, 0.48f}},
    {"tree", ObstacleModel::Tree, {3.5f, 7.0f, 3.5f}, {0.22f, 0.5f, 0.22f}},
    {"parked_car", ObstacleModel::ParkedCar, {1.9f, 1.5f, 4.4f}, {0.7f, 0.1f, 0.12f}},
    {"parked_bus", ObstacleModel::ParkedBus, {2.5f, 3.2f, 11.0f}, {0.85f, 0.85f, 0.82f}},
}};

}  // namespace

// The match is exact, including case. The result points into the static table, so callers need not
// free it.
const ObstacleModelInfo* ObstacleModels::Find(std::string_view name) {
    for (const ObstacleModelInfo& info : kModels) {
        if (info.name == name) return &info;
    }
    return nullptr;
}

const ObstacleModelInfo& ObstacleModels::Of(ObstacleModel model) {
    for (const ObstacleModelInfo& info : kModels) {
        if (info.model == model) return info;
    }
    // Reached only when an enum value has no row.
    engine::AssertFailed("an obstacle model is missing from the models table", __FILE__, __LINE__);
}

std::string ObstacleModels::Names() {
    std::string names;
    for (const ObstacleModelInfo& info : kModels) {
        if (!names.empty()) names += ", ";
        names += info.name;
    }
    return names;
}

}  // namespace trailbus
