#pragma once

#include "definitions/CheckpointDefinition.h"
#include "definitions/LevelObjectDefinition.h"
#include "definitions/ObjectiveDefinition.h"
#include "definitions/Pose.h"
#include "definitions/RoutePoint.h"
#include "definitions/TrafficLaneDefinition.h"

#include <string>
#include <vector>

namespace trailbus {

// One level as the content file describes it: the values of its LevelWiseData record, where the
// bus starts, and the objects of its group.
struct LevelDefinition {
    std::string name;  // the level group's object name
    bool isRainLevel = false;
    bool isNPCsitting = false;
    bool isCivilian = true;
    bool isConstructionWorker = false;
    int notrafficAmount = 0;
    float timeToStartLevel = 3.0f;     // seconds
    float timeToCompleteLevel = 1.5f;  // minutes
    int LevelReward = 0;               // coins
    std::string objectiveText;
    Pose start;
    std::vector<LevelObjectDefinition> objects;
    std::vector<CheckpointDefinition> checkpoints;  // the chain, in order
    std::string finalPoint;  // the object shown after the last checkpoint; a drop-off stop is one itself
    std::vector<TrafficLaneDefinition> trafficLanes;  // where traffic drives, when the level has any
    std::vector<ObjectiveDefinition> objectives;      // in the order they are reached; none for most levels
    int levelType = 0;                                // 0 human, 1 animal, 2 progress; nothing depends on it
    std::vector<RoutePoint> route;                    // the way its designer drives it, for the autopilot
    bool sharedValley = true;  // the game's valley scenery lies under it; false when it lays its own
};

}  // namespace trailbus
