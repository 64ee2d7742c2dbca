#pragma once

#include "definitions/Pose.h"

#include <glm/vec3.hpp>

#include <vector>

namespace trailbus {

// A stop of the first guard's round: he stands `seconds` at waypoint `at`, then walks on.
struct GuardPause {
    int at = 0;
    float seconds = 1.0f;
};

// The fields of the stages that hold the bus in a bay: bus stops, parking zones, fuel stations.
// Offsets and points are in the stage's own space (+Z the way the bus faces in the bay), metres.
struct StageDefinition {
    static constexpr int kNoCheckpoint = -1;

    int checkpoint = kNoCheckpoint;      // index into the level's checkpoints that the stage reports
    bool completesLevel = false;         // pick-up stops and fuel stations
    bool autoStart = false;              // pick-up stops: the level begins with the bus in the bay
    std::vector<glm::vec3> spawnPoints;  // bus stops: passenger i waits at point i
    bool setArrow = true;                // finish stops: the guidance arrow points there from the start
    float leadIn =
        0.0f;  // bus stops, finish stops, fuel stations: metres of paint leading in along the centre line

    // Parking zones.
    Pose gate;                          // the barrier across the bay's entrance
    std::vector<glm::vec3> guardRound;  // the first guard's round; empty takes a round of the bay
    std::vector<GuardPause> guardPauses;
};

}  // namespace trailbus
