#pragma once

#include "game/state/GameMode.h"

#include <cstddef>

namespace trailbus {

// The level the player chose: the mode, the stored level number and how many levels the mode's
// table holds, and what follows from them. Every caller that asks which level is played, whether a
// level follows it or whether it may be skipped asks this value, so the answers follow the content.
class LevelSelection {
public:
    // The choice held by the progress store ("Mode", "LEVEL") against level tables of these sizes.
    static LevelSelection Stored(size_t careerLevels, size_t parkingLevels);

    // `levelCount` is the size of the mode's level table; the free and unknown modes have none.
    LevelSelection(GameMode mode, int level, size_t levelCount);

    const GameMode& mode() const { return mode_; }
    // "LEVEL", numbered from 1 within the mode.
    int level() const { return level_; }
    size_t levelCount() const { return levelCount_; }

    // The free level is played in the free mode, in a mode the game does not know, and when the
    // mode's table is empty; otherwise the entry at TableIndex.
    bool PlaysFreeLevel() const;
    // The table index played: level - 1, or 0 when that is not an index of the table.
    size_t TableIndex() const;
    // No level follows this one, so there is no next level to offer: always in the free mode, and
    // from the mode's last level on.
    bool IsLastLevel() const;
    // Skipping is offered below the mode's second-to-last level, and never in the free mode.
    bool CanSkip() const;

private:
    GameMode mode_;
    int level_;
    size_t levelCount_;
};

}  // namespace trailbus
