/*
 * Builds a pick-up stop the first time it is enabled and passes its settings to the stop's parking
 * trigger.
 */
#include "game/level/InstiateObject.h"

#include "engine/core/ObjectTemplate.h"
#include "game/level/TriggerParkingBusStop.h"

namespace trailbus {

void InstiateObject::OnEnable() {
    // InstiatePoint doubles as the built-once mark, so enabling again adds no second stop.
    if (!Props || InstiatePoint) return;
    engine::GameObject& stop =
        engine::ObjectTemplate::Instantiate(*Props, transform().position(), transform().rotation());
    InstiatePoint = stop;
    triggerParkingBusStop = stop.GetComponentInChildren<TriggerParkingBusStop>(true);
    if (triggerParkingBusStop) {
        triggerParkingBusStop->checkpointScript = checkpointScript;
        triggerParkingBusStop->isCompleteNow = isCompleteLevel;
        triggerParkingBusStop->isAutoStart = IsAutoLoad;
    }
    stop.SetParent(gameObject().parent());
    // Comes last, once the trigger's settings and parent are in place.
    if (triggerParkingBusStop) triggerParkingBusStop->CreatePassengers(true);
}

}  // namespace trailbus
