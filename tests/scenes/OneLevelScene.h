#pragma once

#include "definitions/ContentLoader.h"
#include "engine/core/World.h"
#include "game/level/FuelStation.h"
#include "game/level/GameObjectsContainer.h"
#include "game/level/TriggerParking.h"
#include "game/level/TriggerParkingBusStop.h"
#include "game/level/TriggerParkingBusStopFinish.h"
#include "game/state/PrefsManager.h"
#include "scenes/GamePlayScene.h"
#include "support/ShippedContent.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace trailbus::testing {

// A box-sized object of a level, at `at` with `size` in metres.
inline LevelObjectDefinition Box(LevelObjectKind kind, const char* name, glm::vec3 at, glm::vec3 size) {
    LevelObjectDefinition object;
    object.kind = kind;
    object.name = name;
    object.pose.position = at;
    object.size = size;
    return object;
}

// Plays a hand-made `level` as career level 1 of the "GamePlay" scene, with the shipped
// passengers and the given buses, until the player has the controls; so a scene test builds
// only what it looks at.
inline void PlayAsFirstCareerLevel(engine::testing::TestWorld& w, LevelDefinition level,
                                   std::vector<BusDefinition> buses = ShippedContent()->buses) {
    auto content = std::make_shared<GameContent>(*ShippedContent());
    content->career = {std::move(level)};
    content->buses = std::move(buses);
    PrefsManager::SetGameMode(GameMode::Career());
    PrefsManager::SetLevelMode(0);
    PrefsManager::SetCurrentLevel(1);
    w.world.scenes().Register("GamePlay", GamePlayScene::MakeBuilder(content));
    ASSERT_TRUE(w.world.scenes().LoadScene("GamePlay"));
    w.Seconds(0.5);
    ASSERT_NE(GameObjectsContainer::Instance, nullptr);
}

// Whether the scene's one bay of `kind` (a guarded bay, pumps, a finish stop, or else a bus stop)
// has parked the bus.
inline bool BayParked(const engine::World& world, LevelObjectKind kind) {
    switch (kind) {
        case LevelObjectKind::ParkingZone:
            return world.FindObjectOfType<TriggerParking>()->parked();
        case LevelObjectKind::FuelStation:
            return world.FindObjectOfType<FuelStation>()->parked();
        case LevelObjectKind::FinishStop:
            return world.FindObjectOfType<TriggerParkingBusStopFinish>()->parked();
        default:
            return world.FindObjectOfType<TriggerParkingBusStop>()->parked();
    }
}

}  // namespace trailbus::testing
