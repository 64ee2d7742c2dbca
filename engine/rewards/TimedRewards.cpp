/*
 * Keeps a rotating reward behind a wait that is saved as the moment it ends, so time passes by the
 * device clock even while nothing runs. Readiness, the next index and the total are read back from
 * the prefs whenever they are needed. A claim saves all three values, refreshes the panel and then
 * raises the event.
 */
#include "engine/rewards/TimedRewards.h"

#include "engine/core/World.h"
#include "engine/platform/CalendarTime.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PrefsStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <optional>

namespace engine {

namespace {

constexpr std::string_view kReadyAtKey = "TimedRewardsReadyAt";
constexpr std::string_view kNextKey = "TimedRewardsNext";
constexpr std::string_view kCollectedKey = "TimedRewardsCollected";

}  // namespace

TimedRewards::Reward TimedRewards::GetReward(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= rewards.size()) return {};
    return rewards[static_cast<size_t>(index)];
}

int TimedRewards::NextIndex() const {
    const int next = world().prefs().GetInt(kNextKey);
    // A saved index that no longer fits, as after the list was shortened, starts again at the
    // first reward.
    return rewards.empty() || next < 0 || static_cast<size_t>(next) >= rewards.size() ? 0 : next;
}

int64_t TimedRewards::SecondsLeft() const {
    const std::optional<int64_t> readyAt =
        CalendarTime::ParseDateTime(world().prefs().GetString(kReadyAtKey));
    // Without a readable saved time there is no wait, which makes the first reward ready at once.
    if (!readyAt) return 0;
    const int64_t left = *readyAt - world().device().clock.Now();
    // The inner max keeps the upper bound from falling below 0, since clamp needs its bounds in
    // order.
    return std::clamp<int64_t>(left, 0, std::max<int64_t>(intervalSeconds, 0));
}

bool TimedRewards::IsReady() const {
    return !rewards.empty() && SecondsLeft() == 0;
}

int TimedRewards::Collected() const {
    return world().prefs().GetInt(kCollectedKey);
}

void TimedRewards::ClaimPrize() {
    if (!IsReady()) return;
    const int index = NextIndex();
    PrefsStore& prefs = world().prefs();
    const int64_t amount = GetReward(index).amount;
    // The amount is 64-bit, so the sum cannot overflow before it is capped at the largest int.
    prefs.SetInt(kCollectedKey,
                 static_cast<int>(std::min<int64_t>(Collected() + amount, std::numeric_limits<int>::max())));
    // IsReady has ruled out an empty list, so the modulo is defined; of three rewards, index 2 is
    // followed by 0.
    prefs.SetInt(kNextKey, static_cast<int>((static_cast<size_t>(index) + 1) % rewards.size()));
    prefs.SetString(kReadyAtKey,
                    CalendarTime::FormatDateTime(world().device().clock.Now() + intervalSeconds));
    Refresh();
    // Passes the index saved before the writes, as NextIndex already names the following reward.
    onClaimPrize.Invoke(index);
}

void TimedRewards::OnEnable() {
    Refresh();
}

void TimedRewards::Update() {
    if (world().device().clock.Now() != shownSecond_) Refresh();
}

void TimedRewards::Refresh() {
    shownSecond_ = world().device().clock.Now();
    const bool ready = IsReady();
    if (claimButton) claimButton->interactable = ready;
    const Reward next = GetReward(NextIndex());
    if (rewardText) rewardText->text = fmt::format("{} {}", next.amount, next.unit);
    if (collectedText) collectedText->text = fmt::format("COLLECTED: {}", Collected());
    if (!statusText) return;
    if (ready) {
        statusText->text = "READY TO CLAIM";
        return;
    }
    const int64_t left = SecondsLeft();
    statusText->text = fmt::format("READY IN {:02}:{:02}:{:02}", left / 3600, left / 60 % 60, left % 60);
}

}  // namespace engine
