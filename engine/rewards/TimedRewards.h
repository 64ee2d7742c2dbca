#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A reward that comes again some hours after it was claimed, and its panel. The first one is ready
// at once; each claim hands out the next of `rewards` in turn, raises onClaimPrize with its index
// and starts the wait again. The rewards are the package's own: it counts how many of each unit
// were collected. A clock set back never makes the wait longer than one interval. Kept in the prefs
// store under "TimedRewardsReadyAt" (the local time the next one is ready), "TimedRewardsNext" (its
// index) and "TimedRewardsCollected" (the amount collected so far).
class TimedRewards : public Component {
public:
    struct Reward {
        std::string unit;
        int amount = 0;
    };

    std::vector<Reward> rewards;         // handed out in turn
    int64_t intervalSeconds = 4 * 3600;  // of the device's clock
    SceneEvent<int> onClaimPrize;        // the index in `rewards` of the reward claimed
    Ref<Button> claimButton;             // interactable while a reward is ready
    Ref<Text> rewardText;                // the reward claimed next
    Ref<Text> statusText;
    Ref<Text> collectedText;

    // The record at `index` in `rewards`, or an empty one for an index outside it.
    Reward GetReward(int index) const;
    int NextIndex() const;
    bool IsReady() const;
    int64_t SecondsLeft() const;
    int Collected() const;
    // Hands out the next reward when one is ready; otherwise does nothing.
    void ClaimPrize();

    void OnEnable() override;
    void Update() override;

private:
    void Refresh();

    int64_t shownSecond_ = -1;
};

}  // namespace engine
