#pragma once

#include "definitions/LevelDefinition.h"

namespace trailbus {

class JsonFields;

// What must hold between a level's staged scenes and its other objects: every name a pause, a
// cutscene, an intro or an objective refers to is an object of the level, and a level with an
// objective list has one cutscene whose dark moment starts it.
class HazardChecks {
public:
    // Records the first fault in `fields`, the level's own fields.
    static void Check(JsonFields& fields, const LevelDefinition& level);
};

}  // namespace trailbus
