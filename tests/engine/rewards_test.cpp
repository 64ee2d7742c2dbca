/*
 * Checks calendar arithmetic and the two reward packages built on it, one that follows calendar
 * days and one that follows a fixed interval. The scenes set the device clock by hand and move it
 * with Advance, so a test covers days without waiting. State passes through the saved preferences:
 * a test writes them to set up a past claim, or reads them to see what a claim stored. Claims are
 * seen through the onClaimPrize listener, which appends to a vector in the order they are raised.
 */
#include "engine/platform/CalendarTime.h"
#include "engine/platform/Device.h"
#include "engine/rewards/DailyRewards.h"
#include "engine/rewards/TimedRewards.h"

#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// The parse result is dereferenced unchecked, so pass only text that ParseDateTime accepts.
int64_t At(const char* dateTime) {
    return *CalendarTime::ParseDateTime(dateTime);
}

TEST(CalendarTimeTest, DatesAndTimesGoBothWays) {
    // Days are counted from 1970-01-01 as day 0, and earlier dates are negative.
    EXPECT_EQ(CalendarTime::ParseDate("1970-01-01"), 0);
    EXPECT_EQ(CalendarTime::ParseDate("2024-03-01"), *CalendarTime::ParseDate("2024-02-29") + 1);
    EXPECT_EQ(CalendarTime::FormatDate(*CalendarTime::ParseDate("2031-12-31")), "2031-12-31");
    EXPECT_EQ(CalendarTime::FormatDate(-1), "1969-12-31");
    EXPECT_EQ(CalendarTime::FormatDateTime(At("2024-05-03 07:08:09")), "2024-05-03 07:08:09");
    EXPECT_EQ(At("2024-05-03 07:08"), At("2024-05-03 07:08:00"));
    EXPECT_EQ(CalendarTime::DayOf(At("2024-05-03 23:59:59")), *CalendarTime::ParseDate("2024-05-03"));
    // One second before the epoch belongs to the day before it. Plain integer division would round
    // towards zero and give day 0, so DayOf has to round down.
    EXPECT_EQ(CalendarTime::DayOf(-1), -1);
    // Among these are a day the month lacks, 29 February outside a leap year, a thirteenth month,
    // missing zero padding and trailing text.
    for (const char* bad : {"", "2024-02-30", "2023-02-29", "2024-13-01", "2024-5-3", "2024-05-03x", "today"})
        EXPECT_FALSE(CalendarTime::ParseDate(bad)) << bad;
    for (const char* bad : {"2024-05-03 24:00", "2024-05-03 12:60", "2024-05-03 12", "2024-05-03T12:00"})
        EXPECT_FALSE(CalendarTime::ParseDateTime(bad)) << bad;
}

// The daily rewards package on a fixed clock, with the claims it raises.
struct DailyScene {
    // The clock is set before the component exists, so its first frame already sees noon on 10
    // May. The listener captures this, so a scene must not be copied or moved.
    DailyScene() {
        w.world.device().clock.Set(At("2024-05-10 12:00"));
        rewards = &w.world.CreateObject("dailyreward").AddComponent<DailyRewards>();
        rewards->onClaimPrize.AddListener([this](int day) { claims.push_back(day); });
        w.Frames(1);
    }
    // Writes the preferences after the constructor has already run a frame. The tests call
    // CurrentDay and CanClaim straight afterwards, so those must read the stored values when asked
    // and not a copy kept from the start.
    void Stored(int day, const char* date) {
        w.world.prefs().SetInt("DailyRewardsDay", day);
        w.world.prefs().SetString("DailyRewardsLastClaim", date);
    }
    void NextDay() { w.world.device().clock.Advance(CalendarTime::kDaySeconds); }

    TestWorld w;
    DailyRewards* rewards = nullptr;
    std::vector<int> claims;
};

TEST(DailyRewardsTest, TheStreakFollowsTheCalendar) {
    const struct {
        const char* what;
        int storedDay;
        const char* lastClaim;
        // Day and canClaim are the expected answers on 10 May. Stored day 3 claimed on 9 May gives
        // day 4, while day 7 wraps round to 1.
        int day;
        bool canClaim;
    } cases[] = {
        {"never claimed", 0, "", 1, true},
        {"claimed yesterday", 3, "2024-05-09", 4, true},
        {"day 7 yesterday", 7, "2024-05-09", 1, true},
        {"claimed today", 3, "2024-05-10", 3, false},
        {"a day missed", 3, "2024-05-08", 1, true},
        {"the clock went back", 3, "2024-05-11", 1, true},
        {"an unreadable date", 3, "yesterday", 1, true},
        {"a day out of the streak", 9, "2024-05-09", 1, true},
    };
    for (const auto& c : cases) {
        // A new scene for each row keeps one row's clock and stored claim out of the next.
        DailyScene scene;
        scene.Stored(c.storedDay, c.lastClaim);
        EXPECT_EQ(scene.rewards->CurrentDay(), c.day) << c.what;
        EXPECT_EQ(scene.rewards->CanClaim(), c.canClaim) << c.what;
    }
}

TEST(DailyRewardsTest, OneClaimADayMovesTheStreakOnAndAMissedDayStartsItAgain) {
    DailyScene scene;
    scene.rewards->ClaimPrize();
    // The second claim on the same day must do nothing, so the list below holds a single 1 before
    // the 2.
    scene.rewards->ClaimPrize();
    // Eight claims on consecutive days give 2 to 7, then wrap to 1 and 2.
    for (int day = 0; day < 8; ++day) {
        scene.NextDay();
        scene.rewards->ClaimPrize();
    }
    // Two days pass with one claim, so a whole day is missed and the streak restarts at 1. The
    // date is then 10 + 8 + 2 = 20 May.
    scene.NextDay();
    scene.NextDay();
    scene.rewards->ClaimPrize();
    EXPECT_THAT(scene.claims, ElementsAre(1, 2, 3, 4, 5, 6, 7, 1, 2, 1));
    EXPECT_EQ(scene.w.world.prefs().GetInt("DailyRewardsDay"), 1);
    EXPECT_EQ(scene.w.world.prefs().GetString("DailyRewardsLastClaim"), "2024-05-20");
}

TEST(DailyRewardsTest, ThePanelShowsTheStreakAndWhenTheNextDayComes) {
    DailyScene scene;
    for (int i = 0; i < DailyRewards::kDays; ++i) {
        // The amounts run from 100 to 700, so index 2, which is day 3, holds 300 coins.
        scene.rewards->rewards.push_back({"COINS", 100 * (i + 1)});
        scene.rewards->dayTexts.push_back(&scene.w.world.CreateObject("Day").AddComponent<Text>());
        scene.rewards->claimed.push_back(&scene.w.world.CreateObject("Tick"));
        scene.rewards->today.push_back(&scene.w.world.CreateObject("Frame"));
    }
    scene.rewards->claimButton = &scene.w.world.CreateObject("Claim").AddComponent<Button>();
    scene.rewards->statusText = &scene.w.world.CreateObject("Status").AddComponent<Text>();
    // Day 2 was claimed yesterday, which makes today day 3: two ticks are on and the frame sits at
    // index 2.
    scene.Stored(2, "2024-05-09");
    // The panel is drawn as it opens.
    scene.rewards->gameObject().SetActive(false);
    scene.rewards->gameObject().SetActive(true);
    // Gives one character per day, 1 where the mark object itself is active, so a whole row
    // compares as one string.
    auto shown = [&](const std::vector<Ref<GameObject>>& marks) {
        std::string flags;
        for (const auto& mark : marks) flags += mark->ActiveSelf() ? '1' : '0';
        return flags;
    };
    EXPECT_EQ(shown(scene.rewards->claimed), "1100000");
    EXPECT_EQ(shown(scene.rewards->today), "0010000");
    EXPECT_EQ(scene.rewards->dayTexts[2]->text, "DAY 3\n300 COINS");
    EXPECT_EQ(scene.rewards->statusText->text, "DAY 3 IS READY TO CLAIM");
    EXPECT_TRUE(scene.rewards->claimButton->interactable);

    scene.rewards->ClaimPrize();
    EXPECT_EQ(shown(scene.rewards->claimed), "1110000");
    EXPECT_EQ(scene.rewards->statusText->text, "NEXT REWARD IN 12:00:00");
    EXPECT_FALSE(scene.rewards->claimButton->interactable);
    // The claim was made at noon, 12 hours before midnight, so this leaves one second to go.
    scene.w.world.device().clock.Advance(12 * 3600 - 1);
    // The clock moves on its own here, and the countdown text is redrawn only when a frame runs.
    scene.w.Frames(1);
    EXPECT_EQ(scene.rewards->statusText->text, "NEXT REWARD IN 00:00:01");
    scene.w.world.device().clock.Advance(1);
    scene.w.Frames(1);
    EXPECT_EQ(scene.rewards->statusText->text, "DAY 4 IS READY TO CLAIM");
    EXPECT_TRUE(scene.rewards->claimButton->interactable);
}

// The timed rewards package on a fixed clock: three rewards, one every four hours.
struct TimedScene {
    TimedScene() {
        w.world.device().clock.Set(At("2024-05-10 12:00"));
        rewards = &w.world.CreateObject("timedReward").AddComponent<TimedRewards>();
        // The amounts differ so that the total collected also shows which rewards were paid.
        rewards->rewards = {{"STAMP", 1}, {"STAMP", 2}, {"STAMP", 3}};
        rewards->onClaimPrize.AddListener([this](int index) { claims.push_back(index); });
        rewards->statusText = &w.world.CreateObject("Status").AddComponent<Text>();
        w.Frames(1);
    }

    TestWorld w;
    TimedRewards* rewards = nullptr;
    std::vector<int> claims;
};

TEST(TimedRewardsTest, TheRewardsComeInTurnOneIntervalApart) {
    TimedScene scene;
    EXPECT_TRUE(scene.rewards->IsReady());
    scene.rewards->ClaimPrize();
    // Refused because the interval has just begun, so the list still holds only index 0.
    scene.rewards->ClaimPrize();
    EXPECT_THAT(scene.claims, ElementsAre(0));
    EXPECT_EQ(scene.rewards->SecondsLeft(), 4 * 3600);
    EXPECT_EQ(scene.rewards->statusText->text, "READY IN 04:00:00");
    // Three more claims pay indexes 1 and 2 and then wrap to 0, for a total of 1 + 2 + 3 + 1 = 7.
    for (int turn = 0; turn < 3; ++turn) {
        scene.w.world.device().clock.Advance(4 * 3600);
        scene.rewards->ClaimPrize();
    }
    EXPECT_THAT(scene.claims, ElementsAre(0, 1, 2, 0));
    EXPECT_EQ(scene.rewards->Collected(), 1 + 2 + 3 + 1);
    // The last claim falls at noon plus 3 x 4 hours, which is midnight, so the next is ready at
    // 04:00 on 11 May.
    EXPECT_EQ(scene.w.world.prefs().GetString("TimedRewardsReadyAt"), "2024-05-11 04:00:00");
}

TEST(TimedRewardsTest, AClockSetBackWaitsOneIntervalAtMost) {
    TimedScene scene;
    scene.rewards->ClaimPrize();
    // The stored ready time is now 30 days and 4 hours ahead, yet the wait is held to one
    // interval. Without that limit a corrected clock would lock the reward for a month.
    scene.w.world.device().clock.Advance(-30 * CalendarTime::kDaySeconds);
    EXPECT_EQ(scene.rewards->SecondsLeft(), 4 * 3600);
    // A ready time that cannot be parsed counts as ready, so damaged data does not block the
    // player.
    scene.w.world.prefs().SetString("TimedRewardsReadyAt", "not a time");
    EXPECT_TRUE(scene.rewards->IsReady());
}

}  // namespace
}  // namespace engine::testing
