#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace engine {
class Collider;
}

namespace trailbus {

class LookAtTargetController;

// The last stop of a route, without passengers: standing inside it until its own gauge fills
// (2 seconds) completes the level. Its gauge drains at half that pace while the bus is away.
class TriggerParkingBusStopFinish : public engine::Component {
public:
    bool isSetArrow = false;                     // the guidance arrow points here from the start
    engine::Ref<engine::Image> image;            // its own gauge
    engine::Ref<engine::GameObject> PointArrow;  // hidden on arrival

    bool parked() const { return isPark; }

    void Start() override;
    void Update() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Routine AimArrowAfterLoading();

    bool isPark = false;
    bool IsFilling = false;
    bool isStartTrigger = false;
    bool isInBay = false;  // the bus touches the stop now
    engine::Ref<engine::GameObject> player;
    engine::Ref<LookAtTargetController> Arrow;
};

}  // namespace trailbus
