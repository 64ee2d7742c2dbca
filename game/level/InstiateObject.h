#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/level/Checkpoint.h"

namespace trailbus {

class TriggerParkingBusStop;

// Places a pick-up stop in the level: when shown, it makes the stop from its template where it
// stands, hands it its settings and the passengers who wait there.
class InstiateObject : public engine::Component {
public:
    engine::Ref<engine::GameObject> Props;  // the stop's template (an ObjectTemplate)
    bool isCompleteLevel = false;           // the level completes when the stop's scene ends
    bool IsAutoLoad = false;                // the level begins with the bus at the stop
    engine::Ref<Checkpoint> checkpointScript;

    // Makes the stop once, beside this object (under its parent).
    void OnEnable() override;

private:
    engine::Ref<engine::GameObject> InstiatePoint;
    engine::Ref<TriggerParkingBusStop> triggerParkingBusStop;
};

}  // namespace trailbus
