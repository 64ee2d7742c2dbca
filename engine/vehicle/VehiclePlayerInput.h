#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class VehicleController;

// Feeds a VehicleController from the input layer at every physics step: "Throttle" or "Vertical"
// up drives, "Brake" or "Vertical" down brakes and, pressed while the vehicle stands, reverses (and
// the other way round: going backwards, the throttle brakes first); a pedal held through a stop
// only holds the vehicle until it is let go and pressed again;
// "Steer" and "Horizontal" steer; "Handbrake" holds the handbraked wheels. Disabling it zeroes the
// controller's inputs and leaves them alone until it is enabled again, back in the forward gear.
class VehiclePlayerInput : public Component {
public:
    // The controller driven; the one on this object when left empty at wake-up.
    Ref<VehicleController> vehicle;
    float steerSpeed = 5.0f;     // arrow mode: steer travel per second
    float standingSpeed = 0.1f;  // m/s below which the vehicle counts as standing still

    // Wheel mode: steering follows the on-screen wheel's angle as it is. Arrow mode: steering
    // ramps at `steerSpeed` towards full left, straight or full right.
    void SetSteeringWheelMode(bool steeringWheel);
    bool steeringWheelMode() const { return steeringWheel_; }

    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    bool steeringWheel_ = true;
    bool reversing_ = false;      // the gear: the brake pedal drives
    bool forwardHeld_ = false;    // the throttle was pressed at the last step
    bool backHeld_ = false;       // the brake was
    bool forwardShifts_ = false;  // the throttle held now was pressed while standing
    bool backShifts_ = false;     // the brake held now was
    float steer_ = 0.0f;
};

}  // namespace engine
