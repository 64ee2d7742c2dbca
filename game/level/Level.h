#pragma once

#include "game/level/Objective.h"

#include <vector>

namespace trailbus {

// Stored per level; nothing depends on it.
enum class LevelType { Human = 0, Animal = 1, Progress = 2 };

// A level's objectives, in the order they are to be reached.
struct Level {
    std::vector<Objective> All;
    LevelType levelType = LevelType::Human;
};

}  // namespace trailbus
