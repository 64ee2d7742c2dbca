#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

#include <array>
#include <vector>

namespace trailbus {

// On the level-complete panel: credits the level reward with the coins collected in the level (the
// free mode banked those at pick-up), counts the collected coins, the reward and the new balance up
// one after another, then shows the panel's buttons and pauses.
class MoneyCounterAdd : public engine::Component {
public:
    int numOfiteration = 0;  // steps of the figure being counted
    int tempMoney = 0;       // value shown so far for that figure
    float rate = 0.0f;       // scaled seconds between steps
    engine::Ref<engine::GameObject> AllButton;
    engine::Ref<engine::GameObject> DoubleRewardBtn;
    engine::Ref<engine::AudioSource> coinsSource;
    engine::AudioClipPtr coinsCountSound;
    // [0] coins collected in the level, [1] level reward, [2] new balance.
    std::array<engine::Ref<engine::Text>, 3> rewradMoneyText;
    std::vector<int> addCointList;  // figures still to count, in display order
    int reward = 0;                 // level reward of this completion

    // Each time the panel opens: credits the balance once and starts the count-up 1 s later.
    void OnEnable() override;
    // The reward of the double-reward advert: credits `reward` a second time; usable once.
    void DoubleReward();

    // `weightPercentage` / 100 x `baseReward` in single precision, rounded half to even.
    static int WeightedReward(float weightPercentage, int baseReward);

private:
    engine::Routine CountUp();
};

}  // namespace trailbus
