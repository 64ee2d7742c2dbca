#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "game/level/Checkpoint.h"

#include <vector>

namespace trailbus {

class LookAtTargetController;

// The level's chain of checkpoints, its own children in order. One point is current at a time: it
// is shown and the bus's guidance arrow points at it. After the last, the final point is shown and
// pointed at, or the level completes. Registers itself as GameObjectsContainer::checkCon.
class CheckpointController : public engine::Component {
public:
    CheckpointController();
    ~CheckpointController() override;

    int CheckpointId = 0;  // the current point; the number of points once the last was reached
    engine::Ref<LookAtTargetController> Arrow;  // the bus's arrow, taken by SetArrow
    engine::Ref<Checkpoint> CurrentCheckpoint;
    engine::Ref<engine::GameObject> FinalPoint;  // shown after the last point; none completes the level
    std::vector<engine::Ref<Checkpoint>> CheckpointsList;

    // How the scene is laid out: the list becomes the children in order, a child without a Checkpoint
    // gets one, and each is named "Checkpoint " and its index. Called by the scene builder.
    void RebuildCheckpointsList();

    // Hides every point and, 0.05 s later (when the bus is in place), makes the first current.
    void Start() override;
    // Takes the bus's arrow and makes the point at CheckpointId current.
    void SetArrow();
    // As SetArrow; the flag is not used (scene events bind it).
    void OffObjects(bool unused);
    // The current point was reached.
    void CheckpointActivated();

private:
    void MakeCurrent(Checkpoint& next);
    void ReleaseCurrent();

    engine::SceneEvent<>::ListenerId listener_ = 0;
};

}  // namespace trailbus
