#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"

#include <string>

namespace trailbus {

// The reward hub: every rewarded advert pays through RewardedAdWatched, which grants the reward of
// the pending AdType. Created once by the app and kept across scene loads; its state and operations
// are static, so they work whether or not the component is present, but only a present hub hears
// the ad layer's payouts.
class Data_Brix : public engine::Component {
public:
    // The pending reward type: written just before a rewarded advert is requested, never cleared.
    static int AdType;
    // Raised when reward type 4 is granted.
    static engine::SceneEvent<> OnRewardedUser;

    // Connects the ad layer's payouts to RewardedAdWatched; the first hub to wake keeps them until it
    // is destroyed, which also puts AdType back to 0.
    void Awake() override;
    void OnDestroy() override;

    // Grants the reward of AdType once, on the main thread: coins, or a call to the component that
    // owns the reward when it is present, and the reward's analytics events either way. Types
    // without a reward (0, 11, 15, 16, above 22) grant and send nothing.
    static void RewardedAdWatched();

    // Both write "Mode <mode> Level <Level>" to the bound world's log and send nothing further.
    static void SendCompleteEvent(const std::string& mode, int Level);
    static void SendFailEvent(const std::string& mode, int Level, const std::string& resson);
    // Report nothing: kept so that callers have one place to report through.
    static void SendScreenName(const std::string& currentScene);
    static void SendSkipEvent(int currentScene);

private:
    static Data_Brix* connected_;
};

}  // namespace trailbus
