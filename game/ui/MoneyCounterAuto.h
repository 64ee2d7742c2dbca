#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

#include <array>
#include <vector>

namespace trailbus {

// Counts one figure up in `numOfiteration` steps of `rate` scaled seconds, started from the scene.
class MoneyCounterAuto : public engine::Component {
public:
    int numOfiteration = 1;  // at least 1
    float rate = 0.0f;       // scaled seconds between steps
    engine::Ref<engine::AudioSource> coinsSource;
    engine::AudioClipPtr coinsCountSound;
    std::array<engine::Ref<engine::Text>, 1> rewradMoneyText;
    std::vector<int> addCointList;
    int reward = 0;
    int tempMoney = 0;
    engine::RoutineHandle routine;  // the running count-up

    // Shows "0" at once and starts counting up to `value` 0.2 s (scaled) later.
    void UpdateScore(int value);
    // Stops a running count-up.
    void OnDisable() override;

private:
    engine::Routine CountUp();
};

}  // namespace trailbus
