/*
 * Works out from stored progress which achievements are reached, and pays for them on a button
 * press. CallForClaim has to run first: it latches what is reached, sets the buttons and ticks and
 * recounts the badge. A press then goes through ClaimAchievement, which checks that latch and the
 * stored claim before paying. Claims live in the preferences store, while ClaimNumber is just a
 * running count for the badge.
 */
#include "game/menu/Achivements.h"

#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "game/menu/ManageMainMenu.h"
#include "game/state/PrefsManager.h"
#include "game/ui/SupportCanvas.h"

#include <fmt/format.h>

#include <string>

namespace trailbus {

namespace {

enum class Condition { CareerLevel, BusOwned };

struct Achievement {
    Condition condition;
    int value;  // "UNLOCKLEVEL" at least this, or the bus of this index owned
    int coins;
};

constexpr Achievement kAchievements[Achivements::kCount] = {
    {Condition::CareerLevel, 5, 200},  // four career levels finished
    {Condition::CareerLevel, 7, 300}, {Condition::BusOwned, 1, 500},      {Condition::CareerLevel, 10, 1000},
    {Condition::BusOwned, 3, 500},    {Condition::CareerLevel, 15, 2000}, {Condition::CareerLevel, 20, 2000},
};

// Keys count from 1 and indexes from 0, so index 0 is stored under "claim1".
std::string ClaimKey(int index) {
    return fmt::format("claim{}", index + 1);
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

int Achivements::CoinsOf(int index) {
    return kAchievements[index].coins;
}

// Career entries are thresholds: a stored level of 7 reaches the entries for 5 and 7 but not the
// one for 10. Bus entries need a stored state of exactly 1.
bool Achivements::IsReached(int index) {
    const Achievement& achievement = kAchievements[index];
    if (achievement.condition == Condition::CareerLevel)
        return PrefsManager::GetLevelLocking() >= achievement.value;
    return PrefsManager::GetPlayerState(achievement.value) == 1;
}

bool Achivements::IsClaimed(int index) const {
    return world().prefs().GetInt(ClaimKey(index)) == 1;
}

void Achivements::OnEnable() {
    CallForClaim();
}

void Achivements::CallForClaim() {
    Amounts = PrefsManager::GetCoinsValue();
    if (TotalAmounts) TotalAmounts->text = std::to_string(Amounts);
    ClaimNumber = 0;
    // With two achievements reached and one of them claimed, both are latched but the badge counts
    // 1. Unreached ones are skipped, their objects left as they are.
    for (int i = 0; i < kCount; ++i) {
        if (!IsReached(i)) continue;
        *reached_[i] = true;
        if (IsClaimed(i)) continue;
        SetShown(Claim[i], true);
        ++ClaimNumber;
    }
    // A claimed achievement keeps its tick, even if its condition no longer holds.
    for (int i = 0; i < kCount; ++i) {
        if (!IsClaimed(i)) continue;
        SetShown(Claim[i], false);
        SetShown(Tick[i], true);
    }
    UpdateClaim();
}

void Achivements::L1_Claim() {
    ClaimAchievement(0);
}
void Achivements::L2_Claim() {
    ClaimAchievement(1);
}
void Achivements::L3_Claim() {
    ClaimAchievement(2);
}
void Achivements::L4_Claim() {
    ClaimAchievement(3);
}
void Achivements::L5_Claim() {
    ClaimAchievement(4);
}
void Achivements::L6_Claim() {
    ClaimAchievement(5);
}
void Achivements::L7_Claim() {
    ClaimAchievement(6);
}

void Achivements::ClaimAchievement(int index) {
    // The stored key stops a second press from paying again; the latch alone would not, as a claim
    // does not clear it.
    if (!*reached_[index] || IsClaimed(index)) return;
    CongratulationClaim(CoinsOf(index));
    world().prefs().SetInt(ClaimKey(index), 1);
    SetShown(Claim[index], false);
    SetShown(Tick[index], true);
}

void Achivements::CongratulationClaim(int score) {
    ManageMainMenu::ButtonSFX();
    if (SupportCanvas::Instance) SupportCanvas::Instance->manageCongratulationsPanel(score, false);
    PrefsManager::AddCoinsValue(score);
    Amounts = PrefsManager::GetCoinsValue();
    if (TotalAmounts) TotalAmounts->text = std::to_string(Amounts);
    // Lowered by one, not recounted: ClaimAchievement stores the claim after this returns, so a
    // recount here would still include it.
    if (ClaimNumber > 0) --ClaimNumber;
    UpdateClaim();
}

void Achivements::UpdateClaim() {
    if (!AvaliableClaim) return;
    AvaliableClaim->SetActive(ClaimNumber > 0);
    if (engine::GameObject* label = AvaliableClaim->GetChild(0)) {
        if (auto* text = label->GetComponent<engine::Text>()) text->text = std::to_string(ClaimNumber);
    }
}

}  // namespace trailbus
