#pragma once

#include "definitions/LevelDefinition.h"

#include <string>

namespace trailbus {

class JsonFields;

// Reads one level of a level list, and the objects in it through the kinds table.
class LevelReader {
public:
    // `defaultName` names the level's group when the file gives no name.
    static LevelDefinition Read(JsonFields& fields, std::string defaultName);

private:
    static LevelObjectDefinition ReadObject(JsonFields& fields, size_t index);
    static CheckpointDefinition ReadCheckpoint(JsonFields& fields);
    static TrafficLaneDefinition ReadTrafficLane(JsonFields& fields);
    static ObjectiveDefinition ReadObjective(JsonFields& fields);
    static int ReadLevelType(JsonFields& fields);
    static Pose ReadPose(JsonFields& fields);
    static std::vector<RoutePoint> ReadRoute(JsonFields& fields);
};

}  // namespace trailbus
