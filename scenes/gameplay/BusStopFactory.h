#pragma once

#include "definitions/LevelObjectDefinition.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {

// Makes the bus stops of a level: the pick-up and drop-off stops, each a placer that makes its stop
// from a template when the level runs, and the finish stop.
class BusStopFactory {
public:
    // The placer, named after the object; its stop is named after it with "Stop" appended.
    static engine::GameObject& PickUp(engine::World& world, engine::GameObject& level,
                                      const LevelObjectDefinition& object);
    static engine::GameObject& DropOff(engine::World& world, engine::GameObject& level,
                                       const LevelObjectDefinition& object);
    static engine::GameObject& Finish(engine::World& world, engine::GameObject& level,
                                      const LevelObjectDefinition& object);

private:
    // An inactive template under `level` that builds the stop of `object`.
    static engine::GameObject& StopTemplate(engine::World& world, engine::GameObject& level,
                                            const LevelObjectDefinition& object, bool pickUp);
    static engine::GameObject& BuildStop(engine::World& world, const LevelObjectDefinition& object,
                                         bool pickUp);
};

}  // namespace trailbus
