#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class VehicleController;

// Feeds a VehicleController from the input layer at every physics step: "Throttle" or "Vertical"
// up drives, "Brake" or "Vertical" down brakes and, pressed while the vehicle stands, reverses (and
// the other way round: going backwards, the throttle brakes first); a pedal held through a stop
// only holds the vehicle until it is let go and pressed again;
// "Steer" and "Horizontal" steer; "Handbrake" holds the handbraked wheels. The driving pedal
// comes in gradually, so a key or a button can be tapped to edge the vehicle along; it lets go at
// once, and the brake bites at once. Disabling it zeroes the controller's inputs and leaves them
// alone until it is enabled again, back in the forward gear.
class VehiclePlayerInput : public Component {
public:
    // The controller driven; the one on this object when left empty at wake-up.
    Ref<VehicleController> vehicle;
    float steerSpeed = 5.0f;     // arrow mode: steer travel per second
    float standingSpeed = 0.1f;  // m/s below which the vehicle counts as standing still
    float pedalBite = 0.35f;     // share of the driving pedal given at the first step it is pressed
    float pedalRiseTime = 0.6f;  // seconds from the bite to the full pedal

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
    float drive_ = 0.0f;  // the driving pedal given, 0..1
};

}  // namespace engine
