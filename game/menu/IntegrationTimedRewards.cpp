/*
 * Subscribes to the claim event at enable, keeps the listener id in listener_, and uses that id to
 * unsubscribe at disable. A claim in between is looked up by its index and logged.
 */
#include "game/menu/IntegrationTimedRewards.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/rewards/TimedRewards.h"

namespace trailbus {

void IntegrationTimedRewards::OnEnable() {
    auto* rewards = gameObject().GetComponent<engine::TimedRewards>();
    if (!rewards) return;
    listener_ = rewards->onClaimPrize.AddListener([this](int index) { OnClaimPrizeTimedRewards(index); },
                                                  "OnClaimPrizeTimedRewards");
}

void IntegrationTimedRewards::OnDisable() {
    if (auto* rewards = gameObject().GetComponent<engine::TimedRewards>())
        rewards->onClaimPrize.RemoveListener(listener_);
    // Cleared even when the rewards component is not found, so no old id is carried into the next
    // enable.
    listener_ = 0;
}

void IntegrationTimedRewards::OnClaimPrizeTimedRewards(int index) {
    // Looked up again at each claim instead of being kept, so no stored pointer can outlive the
    // component.
    auto* rewards = gameObject().GetComponent<engine::TimedRewards>();
    if (!rewards) return;
    const engine::TimedRewards::Reward reward = rewards->GetReward(index);
    world().log().Infof("Timed reward claimed: {} {}", reward.unit, reward.amount);
}

}  // namespace trailbus
