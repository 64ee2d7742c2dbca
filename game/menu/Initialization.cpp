/*
 * Starts analytics, sets the device's frame rate and sleep settings, and leaves a mark for the
 * main menu.
 */
#include "game/menu/Initialization.h"

#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "game/state/PrefsManager.h"
#include "services/telemetry/GameAnalyticsEvents.h"

namespace trailbus {

namespace {
constexpr int kTargetFrameRate = 60;
}

void Initialization::Awake() {
    GameAnalyticsEvents::Initialize();
    engine::Device& device = world().device();
    device.vSyncCount = 0;
    device.targetFrameRate = kTargetFrameRate;
    device.screenNeverSleeps = true;
    // MainMenuManager::ShowPrivacyDialog reads this 1 and sets it back to 0 once it has shown the
    // dialog.
    PrefsManager::SetComeFromSplash(1);
}

}  // namespace trailbus
