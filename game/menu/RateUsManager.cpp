/*
 * Opens the rating panel on enable, judging by the current level and a stored marker.
 */
#include "game/menu/RateUsManager.h"

#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "game/state/PrefsManager.h"

namespace trailbus {

namespace {

constexpr std::string_view kShownKey = "RateUsShown";  // present once the panel was shown
constexpr int kAskedOnceAt = 1;
constexpr int kAskedAlwaysAt = 25;

}  // namespace

void RateUsManager::OnEnable() {
    const int level = PrefsManager::GetCurrentLevel();
    // Only the presence of the key counts, not its value; level 25 ignores it.
    const bool firstTime = !world().prefs().HasKey(kShownKey) && level == kAskedOnceAt;
    if (!firstTime && level != kAskedAlwaysAt) return;
    if (RateUsPanel) RateUsPanel->SetActive(true);
    // Also written at level 25, so a later enable at level 1 stays quiet.
    world().prefs().SetInt(kShownKey, 1);
}

}  // namespace trailbus
