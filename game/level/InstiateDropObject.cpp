/*
 * At Start, builds the drop-off stop from its template, hands it to the checkpoint chain and hides
 * it.
 */
#include "game/level/InstiateDropObject.h"

#include "engine/core/ObjectTemplate.h"
#include "game/level/CheckpointController.h"
#include "game/level/GameObjectsContainer.h"
#include "game/level/TriggerParkingBusStop.h"

namespace trailbus {

void InstiateDropObject::Start() {
    if (!Props) return;
    engine::GameObject& stop =
        engine::ObjectTemplate::Instantiate(*Props, transform().position(), transform().rotation());
    InstiatePoint = stop;
    triggerParkingBusStop = stop.GetComponentInChildren<TriggerParkingBusStop>(true);
    // Without a chain the stop is still built and hidden, but is not handed on.
    if (CheckpointController* chain = GameObjectsContainer::checkCon) chain->FinalPoint = stop;
    stop.SetParent(gameObject().parent());
    stop.SetActive(false);
}

}  // namespace trailbus
