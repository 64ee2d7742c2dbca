#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>

namespace trailbus {

// One level's record, filled in by the scene builder.
struct LevelWiseData {
    engine::Ref<engine::GameObject> Level;           // the level's object group, activated at set-up
    engine::Ref<engine::GameObject> playerPosition;  // start point and first respawn point
    bool isRainLevel = false;
    bool isNPCsitting = false;          // seated passengers shown inside the bus
    bool isCivilian = true;             // bus-stop passengers are civilians
    bool isConstructionWorker = false;  // used when isCivilian is false
    int notrafficAmount = 0;            // traffic runs when above 0 (and the device is high-end)
    float timeToStartLevel = 3.0f;      // seconds before the objective is shown (career, parking)
    float timeToCompleteLevel = 1.5f;   // countdown length in minutes
    int LevelReward = 0;                // coins paid on completion
    std::string objectiveText;          // empty shows no objective
};

}  // namespace trailbus
