#pragma once

#include "definitions/LevelDefinition.h"

namespace trailbus {

class JsonFields;

// What must hold between a level's stages and its checkpoint chain for the level to be playable to
// its end: every stage reports a checkpoint the chain has, every checkpoint that only a stage can
// reach has one reporting it, and the chain's final point exists.
class StageChecks {
public:
    // Records the first fault in `fields`, the level's own fields.
    static void Check(JsonFields& fields, const LevelDefinition& level);
};

}  // namespace trailbus
