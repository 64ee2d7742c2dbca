#pragma once

#include "definitions/TrafficLaneDefinition.h"
#include "game/level/LevelWiseData.h"

#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {

class GameObjectsContainer;

// Makes a level's road traffic: its lanes inside the level's group, and the spawner on the
// registry's traffic spawner object with the car templates it places under the traffic parent.
class TrafficFactory {
public:
    // The most cars a level has at a time, whatever its traffic amount says.
    static constexpr int kMostCars = 8;

    // A group "TrafficLanes" under `level` with one lane "Lane<i>" per definition.
    static void BuildLanes(engine::World& world, engine::GameObject& level,
                           const std::vector<TrafficLaneDefinition>& lanes);
    // Gives the spawner object the level's lanes and the cars; nothing when the level has no lanes
    // or asks for no traffic. The spawner starts when the HUD shows its object.
    static void BuildSpawner(engine::World& world, GameObjectsContainer& container,
                             const LevelWiseData& level);

private:
    // An inactive template that makes a traffic car painted `paint`.
    static engine::GameObject& CarTemplate(engine::World& world, engine::GameObject& parent, glm::vec3 paint);
    static engine::GameObject& BuildCar(engine::World& world, glm::vec3 paint);
};

}  // namespace trailbus
