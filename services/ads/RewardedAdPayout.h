#pragma once

#include <functional>

namespace trailbus {

// The one road a paid rewarded advert takes to the game: whichever network showed it, the ad layer
// calls Pay once, and the game's reward hub, connected at start-up, grants the pending reward.
// Main thread only.
class RewardedAdPayout {
public:
    // Replaces any earlier handler.
    static void Connect(std::function<void()> handler);
    static void Disconnect();
    static bool Connected();
    // Runs the handler; a payout with no handler connected grants nothing.
    static void Pay();
};

}  // namespace trailbus
