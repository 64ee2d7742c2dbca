/*
 * Answers which level is played and what may follow it, from the mode, the stored level number and
 * the table size.
 */
#include "game/level/LevelSelection.h"

#include "game/state/GuardedIndex.h"
#include "game/state/PrefsManager.h"

#include <utility>

namespace trailbus {

LevelSelection LevelSelection::Stored(size_t careerLevels, size_t parkingLevels) {
    GameMode mode = PrefsManager::GetGameMode();
    const size_t count = mode.IsCareer() ? careerLevels : mode.IsParking() ? parkingLevels : 0;
    return LevelSelection(std::move(mode), PrefsManager::GetCurrentLevel(), count);
}

// The count is forced to 0 for modes without a table. This reads mode_, as mode has been moved
// from, and relies on mode_ being declared first.
LevelSelection::LevelSelection(GameMode mode, int level, size_t levelCount)
    : mode_(std::move(mode)), level_(level), levelCount_(mode_.HasLevelTable() ? levelCount : 0) {}

size_t LevelSelection::TableIndex() const {
    return GuardedIndex(static_cast<long long>(level_) - 1, levelCount_);
}

bool LevelSelection::PlaysFreeLevel() const {
    return !mode_.HasLevelTable() || levelCount_ == 0;
}

bool LevelSelection::IsLastLevel() const {
    if (mode_.IsFree()) return true;
    return mode_.HasLevelTable() && static_cast<long long>(level_) >= static_cast<long long>(levelCount_);
}

bool LevelSelection::CanSkip() const {
    if (mode_.IsFree()) return false;
    // With ten levels, 8 can be skipped but 9 and 10 cannot.
    return !mode_.HasLevelTable() || static_cast<long long>(level_) < static_cast<long long>(levelCount_) - 1;
}

}  // namespace trailbus
