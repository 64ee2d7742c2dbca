/*
 * Carries steering both ways between a slider and the bus. The slider's listener writes the steer
 * axis and records the value in turnedTo_; LateUpdate moves the slider towards the bus's
 * steerInput only while that record equals the slider's midpoint. The bus is looked up anew each
 * frame, and without one the slider stays as it is.
 */
#include "game/ui/SteeringWheelLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/GameObjectsContainer.h"

#include <algorithm>

namespace trailbus {

namespace {

const engine::VehicleController* BusController() {
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    engine::GameObject* bus = container ? container->playerObj.Get() : nullptr;
    return bus ? bus->GetComponent<engine::VehicleController>() : nullptr;
}

}  // namespace

void SteeringWheelLink::Awake() {
    if (!wheel) wheel = gameObject().GetComponent<engine::Slider>();
    if (!wheel) return;
    // Only a turn by the pointer notifies: what this link shows is set without notifying.
    listener_ = wheel->onValueChanged.AddListener(
        [this](float steer) {
            turnedTo_ = steer;
            world().input().SetAxis(engine::kAxisSteer, steer);
        },
        "Steer");
}

void SteeringWheelLink::OnDestroy() {
    // The listener captures this component, so it must not outlive it on the slider.
    if (engine::Slider* slider = wheel.Get()) slider->onValueChanged.RemoveListener(listener_);
}

void SteeringWheelLink::LateUpdate() {
    engine::Slider* slider = wheel.Get();
    const engine::VehicleController* bus = BusController();
    if (!slider || !bus) return;
    const float rest = (slider->minValue() + slider->maxValue()) * 0.5f;
    // The comparison is exact: after a turn, following resumes only once a notified value equals
    // the midpoint, which is 0 for a slider from -1 to 1.
    if (turnedTo_ != rest) return;  // the pointer holds the wheel where it turned it
    const float step = bus->steerRate * world().time().deltaTime();
    const float shown = slider->value();
    // Limits the move to one step either way: at a steerRate of 2 and a 0.02 s frame, a wheel at 0
    // with input 1 shows 0.04. Notifying here would feed the shown value back into the steer axis.
    slider->SetValueWithoutNotify(std::clamp(bus->steerInput, shown - step, shown + step));
}

}  // namespace trailbus
