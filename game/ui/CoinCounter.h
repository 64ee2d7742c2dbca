#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

#include <string>

namespace trailbus {

// Counts one figure up on CoinValueTxt in about 30 frames, started from the scene.
class CoinCounter : public engine::Component {
public:
    engine::Ref<engine::Text> CoinValueTxt;
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipPtr audioClip;
    float currentDisplayScore = 0.0f;
    float targetScore = 0.0f;
    std::string stringBuilder;
    engine::RoutineHandle routine;  // the running count-up

    void startCoin(int coin);
    // Stops a running count-up.
    void OnDisable() override;
};

}  // namespace trailbus
