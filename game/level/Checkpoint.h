#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneEvent.h"

namespace engine {
class Collider;
}

namespace trailbus {

// One point of the level's checkpoint chain. Only the chain's current point is shown, and a hidden
// point has no trigger volume in the world, so driving into any other point does nothing.
class Checkpoint : public engine::Component {
public:
    engine::SceneEvent<> CheckpointActivated;  // invoked when the point is reached
    bool checkpointOnCollision = true;         // false: reached only when a stage reports it

    // Where a respawn puts the bus once this point was reached: the first child when there is one,
    // else the point itself.
    engine::GameObject& RespawnSpot() const;

    // Reached by driving through it: the callbacks, then the HUD's checkpoint notice plays again.
    void manageCheckpoint();
    // Reached by a stage (parking, passengers, fuelling, a photo spot): the callbacks only.
    void invokeCheckpoint();

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace trailbus
