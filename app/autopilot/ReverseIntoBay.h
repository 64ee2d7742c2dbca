#pragma once

#include "app/autopilot/AutopilotGoal.h"
#include "app/autopilot/PathDriver.h"

namespace app {

// Backs the bus into a bay that lies behind it along its own line, as a player does where there is
// no room to turn: the brake pedal held at a standstill selects reverse, then works as the reversing
// pedal and the throttle as the brake. The rear axle is steered onto the bay's line (pure pursuit
// backwards), slowly, down to a crawl and a halt on the bay's spot, where the handbrake holds it.
class ReverseIntoBay {
public:
    explicit ReverseIntoBay(const AutopilotGoal& bay) : bay_(bay) {}

    // True when `bay` is a bay behind the bus, facing the way the bus faces, so that the bus goes in
    // backwards and ends facing out of it.
    static bool Suits(const AutopilotGoal& bay, const BusState& bus);

    // The inputs for the next `dt` seconds.
    DriveCommand Drive(const BusState& bus, float dt);
    // True once the bus stands on the bay's spot.
    bool standing() const { return standing_; }
    // Metres the bus's origin still has to go back to the spot at the last Drive.
    float remaining() const { return remaining_; }

private:
    float TargetSpeed() const;

    AutopilotGoal bay_;
    float remaining_ = 0.0f;
    bool standing_ = false;
};

}  // namespace app
