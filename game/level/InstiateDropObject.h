#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace trailbus {

class TriggerParkingBusStop;

// Places the drop-off stop: it makes the stop from its template where it stands, hidden, as the
// checkpoint chain's final point, which shows it once the last checkpoint is reached.
class InstiateDropObject : public engine::Component {
public:
    engine::Ref<engine::GameObject> Props;  // the stop's template (an ObjectTemplate)

    void Start() override;

private:
    engine::Ref<engine::GameObject> InstiatePoint;
    engine::Ref<TriggerParkingBusStop> triggerParkingBusStop;
};

}  // namespace trailbus
