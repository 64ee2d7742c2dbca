#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

#include <string>

namespace trailbus {

// The congratulations pop-up shown for every coin grant outside the complete panel's figures. It
// counts the amount up but credits nothing: each caller credits the balance itself.
class SupportCanvas : public engine::Component {
public:
    // Set while the pop-up exists.
    static SupportCanvas* Instance;

    SupportCanvas();
    ~SupportCanvas() override;

    engine::Ref<engine::GameObject> CongratulationsPanel;
    engine::Ref<engine::GameObject> CongratulationsUnlockPanel;
    engine::Ref<engine::Text> CoinValueTxt;
    engine::Ref<engine::GameObject> confettiParticles;  // restarted with every pop-up
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipPtr audioClip;
    float currentDisplayScore = 0.0f;
    float targetScore = 0.0f;
    bool rect_ = false;         // the medium-rectangle advert was up and returns after the pop-up
    std::string stringBuilder;  // formats the figure; reserved once, reused every frame

    // Counts up to `coin` in about 30 frames, holds 1 s of real time and closes. `rect` is true only
    // when the caller's screen shows a medium-rectangle advert that must come back afterwards.
    void manageCongratulationsPanel(int coin, bool rect);
    void manageCongratulationsUnlockPanel();

private:
    engine::Routine CountUpAndClose();

    engine::RoutineHandle countUp_;
};

}  // namespace trailbus
