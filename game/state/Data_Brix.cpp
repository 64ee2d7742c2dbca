#include "game/state/Data_Brix.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/state/GameContext.h"

namespace trailbus {

namespace {

void LogResult(const std::string& mode, int level) {
    if (engine::World* world = GameContext::world()) world->log().Infof("Mode {} Level {}", mode, level);
}

}  // namespace

void Data_Brix::SendCompleteEvent(const std::string& mode, int Level) {
    LogResult(mode, Level);
}

void Data_Brix::SendFailEvent(const std::string& mode, int Level, const std::string& /*resson*/) {
    LogResult(mode, Level);
}

void Data_Brix::SendScreenName(const std::string& /*currentScene*/) {}

void Data_Brix::SendSkipEvent(int /*currentScene*/) {}

}  // namespace trailbus
