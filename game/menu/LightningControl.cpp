/*
 * Runs the storm as a chain of delayed calls. Start schedules TriggerLightning, which strikes,
 * draws the random values into fields and schedules both PlayThunderSound and ResetAnimator.
 * PlayThunderSound uses the drawn clip and volume and then schedules the next TriggerLightning,
 * which closes the loop.
 */
#include "game/menu/LightningControl.h"

#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/weather/ThunderstormEffect.h"

namespace trailbus {

void LightningControl::Start() {
    if (DLight) DLight->intensity = 0.0f;
    Invoke("TriggerLightning", initialThunderDelay, [this] { TriggerLightning(); });
}

void LightningControl::OnDisable() {
    StopInvokes();
}

void LightningControl::TriggerLightning() {
    engine::ThunderstormEffect* storm = world().FindObjectOfType<engine::ThunderstormEffect>();
    // Returning here schedules nothing further, and that is what ends the cycle.
    if (world().time().timeScale() < 1.0f || !storm) return;
    storm->Strike();

    engine::Random& random = world().random();
    rand = random.Range(0, static_cast<int>(LightningAnimations.size()));
    // The draw above is made for an empty list too, so this test has to guard the index.
    if (DLight_Animator && !LightningAnimations.empty())
        DLight_Animator->Play(LightningAnimations[static_cast<size_t>(rand)]);
    rand_thunder_Clip = random.Range(0, static_cast<int>(Thunder_AClips.size()));
    thunder_Volume = random.Range(thunder_Volume_Lower, thunder_Volume_Upper);
    sound_Delay = random.Range(Sound_Delay_Lower, Sound_Delay_Upper);

    // Clears pending steps before new ones are added, so two chains never run side by side.
    StopInvokes();
    Invoke("PlayThunderSound", sound_Delay, [this] { PlayThunderSound(); });
    // Half the shortest pause, 2 seconds at the default 4, so the animator is idle again before
    // the next flash, which comes at least 4 seconds after the clap.
    Invoke("ResetAnimator", ThunderDelay_Lower * 0.5f, [this] { ResetAnimator(); });
}

void LightningControl::PlayThunderSound() {
    if (Thunder_AS) {
        Thunder_AS->SetVolume(thunder_Volume);
        if (Thunder_AS->IsActiveAndEnabled() && !Thunder_AClips.empty())
            Thunder_AS->PlayOneShot(Thunder_AClips[static_cast<size_t>(rand_thunder_Clip)]);
    }
    // Outside the audio checks, so the storm goes on without a source or clips.
    thunder_Delay = world().random().Range(ThunderDelay_Lower, ThunderDelay_Upper);
    Invoke("TriggerLightning", thunder_Delay, [this] { TriggerLightning(); });
}

void LightningControl::ResetAnimator() {
    if (DLight_Animator) DLight_Animator->Play("Idle");
}

void LightningControl::StopInvokes() {
    CancelInvoke("TriggerLightning");
    CancelInvoke("PlayThunderSound");
    CancelInvoke("ResetAnimator");
    CancelInvoke();
}

}  // namespace trailbus
