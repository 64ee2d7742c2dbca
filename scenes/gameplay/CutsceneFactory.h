#pragma once

#include "definitions/LevelObjectDefinition.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {

// Makes the staged cameras of a level: cutscenes (with their camera animation), intros, photo spots
// and the camera views tutorials put the camera at. Their cameras draw over the driving camera.
class CutsceneFactory {
public:
    // Over the driving camera (depth 0), under the interface.
    static constexpr float kShotDepth = 0.5f;

    static engine::GameObject& Cutscene(engine::World& world, engine::GameObject& level,
                                        const LevelObjectDefinition& object);
    static engine::GameObject& Intro(engine::World& world, engine::GameObject& level,
                                     const LevelObjectDefinition& object);
    static engine::GameObject& PhotoSpot(engine::World& world, engine::GameObject& level,
                                         const LevelObjectDefinition& object);
    static engine::GameObject& CameraView(engine::World& world, engine::GameObject& level,
                                          const LevelObjectDefinition& object);

private:
    // A camera object under `parent` standing and looking as `shot` says, in `parent`'s space.
    static engine::GameObject& ShotCamera(engine::World& world, engine::GameObject& parent, const char* name,
                                          const ShotDefinition& shot);
};

}  // namespace trailbus
