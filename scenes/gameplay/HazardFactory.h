#pragma once

#include "definitions/LevelObjectDefinition.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {

// Makes the hazards and special triggers of a level: the landslide warning, falling rocks, gates,
// scripted pauses and tow stages. Each object's volume is centred on its position.
class HazardFactory {
public:
    static engine::GameObject& LandslideWarning(engine::World& world, engine::GameObject& level,
                                                const LevelObjectDefinition& object);
    static engine::GameObject& FallingRocks(engine::World& world, engine::GameObject& level,
                                            const LevelObjectDefinition& object);
    static engine::GameObject& Gate(engine::World& world, engine::GameObject& level,
                                    const LevelObjectDefinition& object);
    static engine::GameObject& ScriptedPause(engine::World& world, engine::GameObject& level,
                                             const LevelObjectDefinition& object);
    static engine::GameObject& TowStage(engine::World& world, engine::GameObject& level,
                                        const LevelObjectDefinition& object);

private:
    // The trolley hooked at a tow stage, standing where its tow bar meets the hitched bus's.
    static engine::GameObject& Trolley(engine::World& world, engine::GameObject& stage,
                                       const LevelObjectDefinition& object);
};

}  // namespace trailbus
