#pragma once

#include "engine/core/World.h"

#include <cstdint>

namespace engine {

// A flag that stays set for the rest of one world's run. Kept in a static, it reads as unset
// again in the next world (the next run of the game, the next test) without anyone clearing it,
// and it survives the scene loads within a run.
class RunFlag {
public:
    bool IsSet(const World& world) const { return run_ == world.serial(); }
    void Set(const World& world) { run_ = world.serial(); }

private:
    uint64_t run_ = 0;  // serial of the world that set it; worlds count from 1
};

}  // namespace engine
