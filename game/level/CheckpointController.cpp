/*
 * Walks an ordered list of checkpoints by listening to one at a time. Start hides them all and
 * schedules SetArrow, which hands the point at CheckpointId to MakeCurrent; that point's event
 * then calls CheckpointActivated, which raises the index and moves on. CheckpointsList must be
 * filled before Start, which otherwise does nothing.
 */
#include "game/level/CheckpointController.h"

#include "engine/core/World.h"
#include "game/level/GameObjectsContainer.h"
#include "game/menu/SoundManager.h"
#include "game/ui/UIManagerObject.h"
#include "game/vehicle/LookAtTargetController.h"
#include "game/vehicle/VehicleProperties.h"

#include <fmt/format.h>

namespace trailbus {

namespace {

constexpr float kArrowDelay = 0.05f;
constexpr float kCompleteDelay = 4.0f;

}  // namespace

CheckpointController::CheckpointController() {
    GameObjectsContainer::checkCon = this;
}

CheckpointController::~CheckpointController() {
    // A later controller may have registered itself already, and its pointer must survive this
    // one's destruction.
    if (GameObjectsContainer::checkCon == this) GameObjectsContainer::checkCon = nullptr;
}

void CheckpointController::RebuildCheckpointsList() {
    CheckpointsList.clear();
    const engine::GameObject& self = gameObject();
    for (int i = 0; i < self.childCount(); ++i) {
        engine::GameObject& child = *self.GetChild(i);
        auto* point = child.GetComponent<Checkpoint>();
        if (!point) point = &child.AddComponent<Checkpoint>();
        child.name = fmt::format("Checkpoint {}", i);
        CheckpointsList.push_back(point);
    }
}

void CheckpointController::Start() {
    if (CheckpointsList.empty()) return;
    for (const engine::Ref<Checkpoint>& point : CheckpointsList) {
        if (point) point->gameObject().SetActive(false);
    }
    CheckpointId = 0;
    Invoke("SetArrow", kArrowDelay, [this] { SetArrow(); });
}

void CheckpointController::SetArrow() {
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    if (container && container->vehicleProp && container->vehicleProp->Arrow)
        Arrow = container->vehicleProp->Arrow->GetComponent<LookAtTargetController>();
    // Also stops a call after the last point, when CheckpointId equals the list's size.
    if (CheckpointId < 0 || CheckpointId >= static_cast<int>(CheckpointsList.size())) return;
    if (Checkpoint* point = CheckpointsList[static_cast<size_t>(CheckpointId)].Get()) MakeCurrent(*point);
}

void CheckpointController::OffObjects(bool /*unused*/) {
    SetArrow();
}

void CheckpointController::MakeCurrent(Checkpoint& next) {
    // Must come before CurrentCheckpoint and listener_ are overwritten, as it needs both to unhook
    // the old point. It also keeps a repeated SetArrow on the same point from adding a second
    // listener, which would advance the chain twice.
    ReleaseCurrent();
    CurrentCheckpoint = &next;
    listener_ =
        next.CheckpointActivated.AddListener([this] { CheckpointActivated(); }, "CheckpointActivated");
    if (Arrow) Arrow->Target = next.gameObject();
    next.gameObject().SetActive(true);
}

void CheckpointController::ReleaseCurrent() {
    Checkpoint* current = CurrentCheckpoint.Get();
    if (!current) return;
    current->gameObject().SetActive(false);
    // When a point is reached, this runs from inside that event's own Invoke.
    current->CheckpointActivated.RemoveListener(listener_);
}

void CheckpointController::CheckpointActivated() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBubbleSound();
    ++CheckpointId;
    // With 3 points, reaching the last raises the index from 2 to 3, so the chain ends below.
    if (CheckpointId < static_cast<int>(CheckpointsList.size())) {
        if (Checkpoint* next = CheckpointsList[static_cast<size_t>(CheckpointId)].Get()) MakeCurrent(*next);
        return;
    }
    ReleaseCurrent();
    CurrentCheckpoint = {};
    if (FinalPoint) {
        FinalPoint->SetActive(true);
        if (Arrow) Arrow->Target = FinalPoint;
    } else if (UIManagerObject::instance) {
        UIManagerObject::instance->ShowLevelCompleteAfter(kCompleteDelay);
    }
}

}  // namespace trailbus
