#pragma once

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/DirectionalLight.h"

#include <string>
#include <vector>

namespace trailbus {

// The storm's endless cycle: a lightning bolt with a flash of the light, a thunder clap a moment
// later at a random volume, a random pause, the next flash. A flash that falls due while the game
// runs slower than normal (paused, or in slow motion) ends the cycle for the rest of the level.
// Every step is a delayed call; times are scaled seconds.
class LightningControl : public engine::Component {
public:
    float initialThunderDelay = 4.0f;
    float ThunderDelay_Upper = 9.0f;  // the pause between a clap and the next flash
    float ThunderDelay_Lower = 4.0f;
    engine::Ref<engine::DirectionalLight> DLight;
    engine::Ref<engine::Animator> DLight_Animator;
    std::vector<std::string> LightningAnimations;  // one animator state per flash pattern
    engine::Ref<engine::AudioSource> Thunder_AS;
    std::vector<engine::AudioClipPtr> Thunder_AClips;
    float thunder_Volume_Lower = 0.5f;
    float thunder_Volume_Upper = 1.0f;
    float Sound_Delay_Lower = 0.4f;  // between the flash and its clap
    float Sound_Delay_Upper = 2.0f;

    // The light goes dark and the first flash is due after initialThunderDelay.
    void Start() override;
    void OnDisable() override;

    void TriggerLightning();
    void PlayThunderSound();
    // The light's animator back to "Idle".
    void ResetAnimator();
    // Cancels every pending step of the cycle.
    void StopInvokes();

private:
    int rand = 0;  // the flash pattern chosen
    float thunder_Delay = 0.0f;
    float sound_Delay = 0.0f;
    float thunder_Volume = 0.0f;
    int rand_thunder_Clip = 0;
};

}  // namespace trailbus
