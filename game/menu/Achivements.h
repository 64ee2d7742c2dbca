#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <array>

namespace trailbus {

// The menu's seven achievements: five for career progress and two for owning particular buses.
// Each pays its coins once, when its claim button is pressed, and is ticked from then on. The badge
// counts the achievements reached and not yet claimed.
//
// Every refresh counts afresh: an achievement counts when it is reached and its claim is not
// stored, however many times the panel was refreshed before, so the badge never counts one twice
// and never goes below 0; it is shown exactly while the count is above 0.
class Achivements : public engine::Component {
public:
    static constexpr int kCount = 7;

    int Amounts = 0;      // the coin balance as last shown
    int ClaimNumber = 0;  // reached and unclaimed, shown on the badge
    engine::Ref<engine::Text> TotalAmounts;
    engine::Ref<engine::GameObject> AvaliableClaim;             // the badge; its first child holds its text
    std::array<engine::Ref<engine::GameObject>, kCount> Claim;  // claim buttons, by achievement
    std::array<engine::Ref<engine::GameObject>, kCount> Tick;   // shown once claimed

    // What achievement `index` (0 to 6) pays.
    static int CoinsOf(int index);
    // Whether achievement `index` is reached with the progress stored now.
    static bool IsReached(int index);

    // Refreshes the panel each time its object is shown.
    void OnEnable() override;
    void CallForClaim();

    // Bound to the claim buttons. An achievement that is not reached, or already claimed, pays nothing.
    void L1_Claim();
    void L2_Claim();
    void L3_Claim();
    void L4_Claim();
    void L5_Claim();
    void L6_Claim();
    void L7_Claim();

    // Clicks, celebrates `score` coins, pays them and lowers the badge by one.
    void CongratulationClaim(int score);
    // Shows the badge with ClaimNumber exactly while it is above 0.
    void UpdateClaim();

private:
    // "claim1" ... "claim7" hold 1 once claimed; nothing resets them.
    bool IsClaimed(int index) const;
    void ClaimAchievement(int index);

    // Set once a refresh found the achievement reached; a claim pays only for one of these.
    bool claim1 = false;
    bool claim2 = false;
    bool claim3 = false;
    bool claim4 = false;
    bool claim5 = false;
    bool claim6 = false;
    bool claim7 = false;
    std::array<bool*, kCount> reached_{&claim1, &claim2, &claim3, &claim4, &claim5, &claim6, &claim7};
};

}  // namespace trailbus
