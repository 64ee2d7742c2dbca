#pragma once

#include "app/autopilot/AutopilotGoal.h"
#include "app/autopilot/PathDriver.h"
#include "app/autopilot/ReverseIntoBayPath.h"

#include <optional>

namespace app {

// Backs the bus into a bay behind it, as a player does where the bay opens onto the lane the bus has
// driven past: stop, pull forwards (straight on or on full lock, whichever gets there soonest) until
// the tail can reach the bay, stop again and back in. The brake pedal pressed at a standstill selects
// reverse, then works as the reversing pedal and the throttle as the brake; a pedal that stopped the
// bus is let go before the press that changes the gear. The rear axle is steered along the way
// ReverseIntoBayPath plans (pure pursuit backwards), slowly, down to a crawl and a halt on the bay's
// spot, where the handbrake holds it. A bus that strays off that way stops and plans again.
class ReverseIntoBay {
public:
    explicit ReverseIntoBay(const AutopilotGoal& bay) : bay_(bay) {}

    // True when `bay` is a bay behind the bus whose mouth opens towards it, so that the bus goes in
    // backwards and ends facing out of it.
    static bool Suits(const AutopilotGoal& bay, const BusState& bus);

    // The inputs for the next `dt` seconds.
    DriveCommand Drive(const BusState& bus, float dt);
    // True once the bus stands on the bay's spot.
    bool standing() const { return standing_; }
    // Metres the bus still has to go back to the spot at the last Drive.
    float remaining() const { return remaining_; }
    // True while it pulls forwards to point the tail at the bay.
    bool swinging() const { return phase_ == Phase::Swinging; }

private:
    enum class Phase { Stopping, Swinging, Backing };
    static constexpr float kFootLiftSeconds = 0.2f;  // off the pedals between stopping and the other way

    DriveCommand Stop(const BusState& bus, float dt);
    DriveCommand Swing(const BusState& bus, float dt);
    DriveCommand Back(const BusState& bus, float dt);
    float SwingSteer(const BusState& bus) const;
    float TargetSpeed() const;

    AutopilotGoal bay_;
    Phase phase_ = Phase::Stopping;
    std::optional<BackingPlan> plan_;
    std::optional<float> swingSteer_;  // the wheel held through this swing
    float axleStation_ = 0.0f;
    float remaining_ = 0.0f;
    bool standing_ = false;
    float footOffLeft_ = kFootLiftSeconds;  // seconds still off the pedals once stopped
};

}  // namespace app
