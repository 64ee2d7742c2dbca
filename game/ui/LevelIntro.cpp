/*
 * Enabling the component raises the HUD's Intro flag, shows the shot's objects and starts two
 * timers. One hides the ToDisable set during the shot; the other ends the shot, swaps both sets
 * back and destroys the component, so it plays once.
 */
#include "game/ui/LevelIntro.h"

#include "engine/core/World.h"
#include "game/ui/UIManagerObject.h"

namespace trailbus {

namespace {

void SetAllShown(const std::vector<engine::Ref<engine::GameObject>>& objects, bool shown) {
    for (const auto& object : objects) {
        if (object) object->SetActive(shown);
    }
}

void SetShotPlaying(bool playing) {
    if (UIManagerObject* ui = UIManagerObject::instance)
        ui->layers.SetStagedScene(StagedScene::Intro, playing);
}

}  // namespace

void LevelIntro::OnEnable() {
    SetShotPlaying(true);
    // The rotation is copied once, at the start; the camera does not follow CamDummie afterwards.
    if (DontRotate && Cam && CamDummie) Cam->transform.SetRotation(CamDummie->transform.rotation());
    SetAllShown(ToEnable, true);
    Invoke("EndIt", delay, [this] { EndIt(); });
    Invoke("DisableThingsDelay", disableThingDelay, [this] { DisableThingsDelay(); });
}

void LevelIntro::DisableThingsDelay() {
    SetAllShown(ToDisable, false);
}

void LevelIntro::EndIt() {
    if (CamDummie) CamDummie->SetActive(false);
    if (Cam) Cam->SetActive(false);
    SetAllShown(ToEnable, false);
    SetAllShown(ToDisable, true);
    // Must come before the component goes, or the Intro flag would keep the driving controls
    // hidden.
    SetShotPlaying(false);
    world().Destroy(*this);
}

}  // namespace trailbus
