#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A seven-day streak of daily rewards and its panel. One day of the streak can be claimed per
// calendar day of the device's clock: the first claim is day 1, a claim on the calendar day after
// the last one is the next day of the streak (day 7 is followed by day 1), and a calendar day
// missed, or a clock that went back before the last claim, starts the streak again at day 1. What a
// day is worth is the game's: the package raises onClaimPrize with the day claimed. The streak is
// kept in the prefs store under "DailyRewardsDay" (the day last claimed) and "DailyRewardsLastClaim"
// (the calendar date of that claim).
class DailyRewards : public Component {
public:
    static constexpr int kDays = 7;

    struct Reward {
        std::string unit;
        int amount = 0;
    };

    std::vector<Reward> rewards;           // what each day shows on its card, day 1 first
    SceneEvent<int> onClaimPrize;          // the day claimed, 1 to 7
    std::vector<Ref<Text>> dayTexts;       // the cards' "DAY N" and reward, by day - 1
    std::vector<Ref<GameObject>> claimed;  // the cards' ticks, shown for the streak's claimed days
    std::vector<Ref<GameObject>> today;    // the cards' frames, shown for the day claimed next or today
    Ref<Button> claimButton;               // interactable while a day can be claimed
    Ref<Text> statusText;

    // The day of the streak that claiming pays now, or that was claimed today.
    int CurrentDay() const;
    bool CanClaim() const;
    // Claims the current day once per calendar day and raises onClaimPrize; a second claim on the
    // same day does nothing.
    void ClaimPrize();

    void OnEnable() override;
    // Keeps the panel up to date, also across midnight; the wait is shown by the second.
    void Update() override;

private:
    bool ClaimedToday() const;
    void Refresh();

    int64_t shownSecond_ = -1;
};

}  // namespace engine
