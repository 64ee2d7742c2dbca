#include "game/ui/LevelIntro.h"

#include "engine/core/World.h"

namespace trailbus {

namespace {

void SetAllShown(const std::vector<engine::Ref<engine::GameObject>>& objects, bool shown) {
    for (const auto& object : objects) {
        if (object) object->SetActive(shown);
    }
}

}  // namespace

void LevelIntro::OnEnable() {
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
    world().Destroy(*this);
}

}  // namespace trailbus
