#pragma once

#include "definitions/BuildSettings.h"
#include "definitions/AdSettings.h"
#include "definitions/BusDefinition.h"
#include "definitions/LevelDefinition.h"
#include "definitions/PassengerDefinition.h"

#include <vector>

namespace trailbus {

// Every level and bus of the game and the build's advert settings, as read from content/ once.
struct GameContent {
    std::vector<LevelDefinition> career;   // "challange": level N at index N - 1
    std::vector<LevelDefinition> parking;  // level N at index N - 1
    LevelDefinition free;
    std::vector<BusDefinition> buses;            // in garage order
    std::vector<PassengerDefinition> civilians;  // the bus stops' civilian templates, passenger i at i
    PassengerDefinition constructionWorker;
    BuildSettings build;
    AdSettings ads;
};

}  // namespace trailbus
