#pragma once

#include "definitions/GameContent.h"
#include "engine/core/SceneManager.h"
#include "game/level/LevelWiseData.h"

#include <memory>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {

class LevelManger;

// The level scene "GamePlay": the chosen level's group and the chosen bus, both inactive until the
// level manager sets them up, the records of every level, the shared cameras and effects, the HUD
// with its panels, and the level components wired to them. The registry GameObjectsContainer is
// created first, then LevelManger, UIManagerObject, TimeController and GameController, so they wake
// in that order.
class GamePlayScene {
public:
    // A builder for the scene manager that builds every load from the same `content`.
    static engine::SceneManager::Builder MakeBuilder(std::shared_ptr<const GameContent> content);

    // Builds for the choice stored now ("Mode", "LEVEL", "SELECTEDPlayer").
    static void Build(engine::World& world, const GameContent& content);

private:
    // The level the stored choice plays.
    static const LevelDefinition& ChosenLevel(const GameContent& content);
    // The record of the level built.
    static const LevelWiseData& BuildChosenLevelAndBus(engine::World& world, const GameContent& content,
                                                       LevelManger& levels);
    // The bus's door leaf and its seated passengers, dressed as the content's passengers.
    static void DressForTheStages(engine::World& world, engine::GameObject& bus,
                                  const BusDefinition& definition, const GameContent& content);
};

}  // namespace trailbus
