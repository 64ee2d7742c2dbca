/*
 * Works out how one level item looks by comparing its ID with a stored unlock counter. UpdateUI
 * does the comparing and the small helpers switch the pieces, so it can be called again whenever
 * the counter has changed. Nothing is cached between calls, and object references left unset are
 * skipped.
 */
#include "game/menu/LevelLockingCheck.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/state/PrefsManager.h"

namespace trailbus {

namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void LevelLockingCheck::OnEnable() {
    UpdateUI();
}

// With a counter of 5, items 1 to 4 are finished and have golden stars, item 5 is the newest and
// glows, item 6 is locked with the unlock badge, and item 7 onwards has the try badge.
void LevelLockingCheck::UpdateUI() {
    const int list = PrefsManager::GetLevelMode();
    const bool levelled = list == 0 || list == 1;
    const int locking = list == 0 ? PrefsManager::GetLevelLocking() : PrefsManager::GetSnowLevelLocking();
    // For any other list the button, the badges and the glow stay as they were; the look below is
    // still set, from the second counter.
    if (levelled) {
        lvlUnlocked(ID <= locking);
        // Must follow lvlUnlocked, which hides the unlock badge and shows the try badge on a
        // locked item; this swaps the two for the first locked level.
        if (ID == locking + 1) videoUI(true);
        manageGlow(locking, list == 0 ? careerLevelCount : parkingLevelCount);
    }
    const bool finished = ID < locking;
    const bool newest = ID == locking;
    HighlightLike(newest ? glowImg : completedImg);
    SetShown(lockImg, !finished && !newest);
    if (levelText) levelText->color = newest ? kBlack : kWhite;
    manageImgStars(finished, !finished);
}

void LevelLockingCheck::lvlUnlocked(bool unlock) {
    if (auto* button = gameObject().GetComponent<engine::Button>()) {
        button->SetEnabled(unlock);
        button->interactable = unlock;
    }
    SetShown(videoImg, false);
    SetShown(trialImg, !unlock);
}

void LevelLockingCheck::videoUI(bool isVideoUnlock) {
    SetShown(videoImg, isVideoUnlock);
    SetShown(trialImg, !isVideoUnlock);
}

void LevelLockingCheck::manageGlow(int locking, int maxLevels) {
    // The second case covers a finished list: with 20 levels and a counter of 21 no ID equals the
    // counter, so item 20 glows instead.
    SetShown(glowImg, ID == locking || (locking > maxLevels && ID == maxLevels));
}

void LevelLockingCheck::manageImgStars(bool golden, bool grey) {
    SetShown(goldenStars, golden);
    SetShown(greyStars, grey);
}

void LevelLockingCheck::HighlightLike(const engine::Ref<engine::GameObject>& look) {
    auto* button = gameObject().GetComponent<engine::Button>();
    engine::GameObject* highlight = button ? button->highlight.Get() : nullptr;
    auto* shown = highlight ? highlight->GetComponent<engine::Image>() : nullptr;
    auto* source = look ? look->GetComponent<engine::Image>() : nullptr;
    // Without both images the highlight keeps the look it had.
    if (!shown || !source) return;
    shown->sprite = source->sprite;
    shown->color = source->color;
}

}  // namespace trailbus
