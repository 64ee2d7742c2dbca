/*
 * Derives the streak from two saved values, the day last claimed and the date of that claim,
 * checked against the device clock's current day. A claim saves both, redraws the panel and then
 * raises the event. The panel is rebuilt from the prefs at each refresh, so the only state held
 * between frames is the second last drawn.
 */
#include "engine/rewards/DailyRewards.h"

#include "engine/core/World.h"
#include "engine/platform/CalendarTime.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PrefsStore.h"

#include <fmt/format.h>

#include <optional>

namespace engine {

namespace {

constexpr std::string_view kDayKey = "DailyRewardsDay";
constexpr std::string_view kLastClaimKey = "DailyRewardsLastClaim";

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

bool DailyRewards::ClaimedToday() const {
    // A saved text that yields no date counts as not claimed.
    const std::optional<int64_t> last = CalendarTime::ParseDate(world().prefs().GetString(kLastClaimKey));
    return last && *last == CalendarTime::DayOf(world().device().clock.Now());
}

int DailyRewards::CurrentDay() const {
    const int lastDay = world().prefs().GetInt(kDayKey);
    const bool inStreak = lastDay >= 1 && lastDay <= kDays;
    if (ClaimedToday()) return inStreak ? lastDay : 1;
    const std::optional<int64_t> last = CalendarTime::ParseDate(world().prefs().GetString(kLastClaimKey));
    const int64_t todayNumber = CalendarTime::DayOf(world().device().clock.Now());
    if (!inStreak || !last || *last != todayNumber - 1) return 1;
    // Reached only when the last claim was yesterday: day 3 gives 4, and day 7 gives 7 % 7 + 1 =
    // 1.
    return lastDay % kDays + 1;
}

bool DailyRewards::CanClaim() const {
    return !ClaimedToday();
}

void DailyRewards::ClaimPrize() {
    if (!CanClaim()) return;
    // Worked out before the writes below, because CurrentDay reads the same two keys.
    const int day = CurrentDay();
    const int64_t todayNumber = CalendarTime::DayOf(world().device().clock.Now());
    world().prefs().SetInt(kDayKey, day);
    world().prefs().SetString(kLastClaimKey, CalendarTime::FormatDate(todayNumber));
    Refresh();
    // Raised last, so a listener finds the claim saved and the panel redrawn.
    onClaimPrize.Invoke(day);
}

void DailyRewards::OnEnable() {
    Refresh();
}

void DailyRewards::Update() {
    // Tested for inequality, so a clock set back redraws too.
    if (world().device().clock.Now() != shownSecond_) Refresh();
}

void DailyRewards::Refresh() {
    const int64_t now = world().device().clock.Now();
    shownSecond_ = now;
    const bool claimedToday = ClaimedToday();
    const int day = CurrentDay();
    // The streak's days before the current one are claimed, and the current one once it is.
    const int claimedThrough = claimedToday ? day : day - 1;
    for (int i = 0; i < kDays; ++i) {
        // Each list may be shorter than kDays. With day 3 unclaimed, cards 1 and 2 are ticked and
        // card 3 is framed.
        if (static_cast<size_t>(i) < claimed.size()) SetShown(claimed[i], i < claimedThrough);
        if (static_cast<size_t>(i) < today.size()) SetShown(today[i], i == day - 1);
        if (static_cast<size_t>(i) < dayTexts.size() && dayTexts[i] &&
            static_cast<size_t>(i) < rewards.size())
            dayTexts[i]->text = fmt::format("DAY {}\n{} {}", i + 1, rewards[i].amount, rewards[i].unit);
    }
    if (claimButton) claimButton->interactable = !claimedToday;
    if (!statusText) return;
    if (!claimedToday) {
        statusText->text = fmt::format("DAY {} IS READY TO CLAIM", day);
        return;
    }
    // Seconds until the next day begins; 3725 left prints as 01:02:05.
    const int64_t left = (CalendarTime::DayOf(now) + 1) * CalendarTime::kDaySeconds - now;
    statusText->text =
        fmt::format("NEXT REWARD IN {:02}:{:02}:{:02}", left / 3600, left / 60 % 60, left % 60);
}

}  // namespace engine
