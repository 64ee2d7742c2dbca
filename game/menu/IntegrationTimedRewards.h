#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"

namespace trailbus {

// Hears the timed reward of the rewards package on the same object while that object is shown.
// The game grants nothing for a timed reward: the claim is only written to the log.
class IntegrationTimedRewards : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Logs the unit and amount of the package's reward `index`.
    void OnClaimPrizeTimedRewards(int index);

private:
    engine::SceneEvent<int>::ListenerId listener_ = 0;
};

}  // namespace trailbus
