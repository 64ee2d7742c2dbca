/*
 * Checks how coins are earned outside the levels: by watching store adverts, by the daily reward
 * and by the timed reward. A store advert runs in two halves, a request that notes the offer and
 * sets the advert type, and a static callback that credits that offer. Progress towards an offer
 * is kept in the preferences, so a test can plant a count before the first frames run. The daily
 * reward tests call the menu's claim directly and also through the panel's event, with the device
 * clock set by hand. The timed reward is expected to write a log line and leave the balance alone.
 */
#include "game/menu/IntegrationTimedRewards.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/StoreScript.h"
#include "game/state/Data_Brix.h"
#include "game/state/GameContext.h"
#include "game/state/PrefsManager.h"
#include "game/ui/SupportCanvas.h"
#include "services/ads/AdsManager.h"
#include "services/telemetry/AnalyticsServices.h"
#include "services/telemetry/firebasecall.h"

#include "engine/core/World.h"
#include "engine/platform/CalendarTime.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/rewards/DailyRewards.h"
#include "engine/rewards/TimedRewards.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace trailbus {
namespace {

// Small next to the payouts, and not zero, so that adding to the balance can be told from
// replacing it.
constexpr int kBalance = 100;

// The store with two offers, one advert for 500 coins and three for 2000, the reward hub and the
// analytics hub, and the congratulations pop-up.
struct StoreScene {
    // The analytics and reward hubs are created before the store because the tests reach them
    // through static access: an advert request logs an event, and the reward comes back through
    // Data_Brix.
    StoreScene() {
        w.world.CreateObject("AnalyticsServices").AddComponent<AnalyticsServices>();
        w.world.CreateObject("firebasecall").AddComponent<firebasecall>();
        w.world.CreateObject("Data_Brix").AddComponent<Data_Brix>();
        auto& popUp = w.world.CreateObject("SupportCanvas").AddComponent<SupportCanvas>();
        popUp.CongratulationsPanel = &w.world.CreateObject("CongratulationsPanel");
        popUp.CongratulationsPanel->SetActive(false);
        PrefsManager::SetCoinsValue(kBalance);

        engine::GameObject& panel = w.world.CreateObject("StorePanel");
        store = &panel.AddComponent<StoreScript>();
        // Parallel lists: index 0 is offer 1, with one advert for 500 coins, and index 1 is offer
        // 2, with three adverts for 2000. The text lists filled below must have the same length
        // and order.
        store->numberOfvideo = {1, 3};
        store->reward = {500, 2000};
        for (int i = 0; i < 2; ++i) {
            store->watchvideoCount.push_back(
                &w.world.CreateObject("watchvideoCount").AddComponent<engine::Text>());
            store->rewardText.push_back(&w.world.CreateObject("rewardText").AddComponent<engine::Text>());
        }
    }

    // Preferences that a test wants the store to read have to be written before this.
    void Start() { w.Frames(2); }

    // One advert asked for by offer `no`'s button, and paid by the ad layer.
    void WatchFor(int no) {
        // The order matters: the request tells the reward hub which kind of advert is running and
        // the store which offer it is for, and the callback takes no argument to say so.
        store->ShowRewardedAd(no);
        Data_Brix::RewardedAdWatched();
    }

    // True when the event was logged at least once, whatever its parameters or place in the log.
    bool Sent(const std::string& event) const {
        const auto& records = AnalyticsServices::Instance->eventLog().records();
        return std::any_of(records.begin(), records.end(),
                           [&](const EventRecord& r) { return r.event == event; });
    }

    // Offers are numbered from 1 and the lists from 0, so offer 2 reads index 1.
    std::string Count(int offer) const { return store->watchvideoCount[offer - 1]->text; }

    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
    StoreScript* store = nullptr;
};

TEST(CoinStoreTest, EachOfferShowsItsOwnCountAndCoins) {
    StoreScene scene;
    // The number at the end of the key is the offer's, so the planted 2 must turn up in offer 2's
    // text and leave offer 1 at 0.
    scene.w.world.prefs().SetInt("GetWatchVideo2", 2);
    scene.Start();
    EXPECT_EQ(StoreScript::instance, scene.store);
    EXPECT_EQ(scene.Count(1), "0 / 1");
    EXPECT_EQ(scene.Count(2), "2 / 3");
    EXPECT_EQ(scene.store->rewardText[0]->text, "500");
    EXPECT_EQ(scene.store->rewardText[1]->text, "2000");
}

TEST(CoinStoreTest, AnOfferOfThreeAdvertsPaysOnTheThirdAndStartsOver) {
    StoreScene scene;
    scene.Start();
    scene.WatchFor(2);
    // The request leaves the advert type at 6; a later test sets this value by hand to reach the
    // store without a request.
    EXPECT_EQ(Data_Brix::AdType, 6);
    EXPECT_TRUE(scene.Sent("Rewarded_Requested_Store"));
    EXPECT_EQ(scene.Count(2), "1 / 3");
    scene.WatchFor(2);
    EXPECT_EQ(scene.Count(2), "2 / 3");
    // Two adverts out of three pay nothing, not even a share of the 2000.
    EXPECT_EQ(PrefsManager::GetCoinsValue(), kBalance);
    scene.WatchFor(2);
    EXPECT_EQ(PrefsManager::GetCoinsValue(), kBalance + 2000);
    EXPECT_EQ(scene.Count(2), "0 / 3");
    // The stored count is reset along with the text, otherwise the next start would show old
    // progress.
    EXPECT_EQ(scene.w.world.prefs().GetInt("GetWatchVideo2"), 0);
    EXPECT_TRUE(SupportCanvas::Instance->CongratulationsPanel->ActiveSelf());
    // Offer 1 keeps its own count; three adverts for offer 2 must not touch it.
    EXPECT_EQ(scene.Count(1), "0 / 1");
}

TEST(CoinStoreTest, AnOfferOfOneAdvertPaysEveryTime) {
    StoreScene scene;
    scene.Start();
    for (int advert = 1; advert <= 3; ++advert) {
        scene.WatchFor(1);
        // With one advert needed, the balance climbs by 500 a time: 600, 1100, 1600. The count is
        // back at 0 after each payment.
        EXPECT_EQ(PrefsManager::GetCoinsValue(), kBalance + 500 * advert);
        EXPECT_EQ(scene.Count(1), "0 / 1");
    }
}

TEST(CoinStoreTest, ACountAboveWhatTheOfferNeedsPaysAtTheNextAdvert) {
    StoreScene scene;
    // A stored 7 is past the 3 needed, so a test for equality with 3 would not be met again. One
    // more advert must pay a single 2000 and bring the count back to 0.
    scene.w.world.prefs().SetInt("GetWatchVideo2", 7);
    scene.Start();
    scene.WatchFor(2);
    EXPECT_EQ(PrefsManager::GetCoinsValue(), kBalance + 2000);
    EXPECT_EQ(scene.Count(2), "0 / 3");
}

TEST(CoinStoreTest, NoOfferOfThatNumberAsksForNoAdvert) {
    StoreScene scene;
    scene.Start();
    // AdType is static and may hold a value from an earlier test, so it is cleared to make the
    // check below meaningful.
    Data_Brix::AdType = 0;
    scene.w.ExpectError("The store has no offer");
    // 0 and 3 lie just outside the valid offers 1 and 2. Both must be turned down before the
    // advert type is set or the event is sent.
    scene.store->ShowRewardedAd(0);
    scene.store->ShowRewardedAd(3);
    EXPECT_EQ(Data_Brix::AdType, 0);
    EXPECT_FALSE(scene.Sent("Rewarded_Requested_Store"));
}

TEST(CoinStoreTest, AStoreAdvertPaidBeforeAnyRequestCountsForNoOffer) {
    StoreScene scene;
    scene.Start();
    // Imitates a store reward arriving with no offer chosen. Neither count may move, and no coins
    // may be paid.
    Data_Brix::AdType = 6;
    Data_Brix::RewardedAdWatched();
    EXPECT_EQ(scene.Count(1), "0 / 1");
    EXPECT_EQ(scene.Count(2), "0 / 3");
    EXPECT_EQ(PrefsManager::GetCoinsValue(), kBalance);
}

TEST(DailyRewardClaimTest, EachDayOfTheWeekPaysItsCoinsAndOtherDaysNothing) {
    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
    auto& menu = w.world.CreateObject("MenuCanvas").AddComponent<MainMenuManager>();
    // Indexed by day: 0 and 8 are the days on either side of the week and pay nothing, while day 3
    // pays 5000.
    const int pays[] = {0, 1000, 2000, 5000, 10000, 20000, 25000, 30000, 0};
    for (int day = 0; day <= 8; ++day) {
        // Set again for each day so that the difference is that day's pay alone.
        PrefsManager::SetCoinsValue(kBalance);
        menu.Claim(day);
        EXPECT_EQ(PrefsManager::GetCoinsValue() - kBalance, pays[day]) << "day " << day;
    }
    menu.Claim(-1);
    EXPECT_EQ(PrefsManager::GetCoinsValue(), kBalance);
    EXPECT_NE(std::find(w.lines.begin(), w.lines.end(), "Day :- 3"), w.lines.end());
}

TEST(DailyRewardClaimTest, TheMenuHearsThePanelsClaimsOnlyWhileItIsShown) {
    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
    w.world.device().clock.Set(*engine::CalendarTime::ParseDateTime("2024-05-10 09:00"));
    PrefsManager::SetCoinsValue(kBalance);
    // Day 2 was claimed yesterday by the clock set above, so today's prize is day 3, worth 5000.
    w.world.prefs().SetInt("DailyRewardsDay", 2);
    w.world.prefs().SetString("DailyRewardsLastClaim", "2024-05-09");
    auto& menu = w.world.CreateObject("MenuCanvas").AddComponent<MainMenuManager>();
    auto& panel = w.world.CreateObject("dailyreward");
    auto& rewards = panel.AddComponent<engine::DailyRewards>();
    menu.dailyreward = panel;
    // Gives the menu a frame to subscribe to the panel's claims; without it the claim would have
    // no listener.
    w.Frames(1);
    rewards.ClaimPrize();
    EXPECT_EQ(PrefsManager::GetCoinsValue(), kBalance + 5000);

    menu.gameObject().SetActive(false);
    // A day later another prize is due, so the unchanged balance comes from the hidden menu no
    // longer listening, not from a claim made too early.
    w.world.device().clock.Advance(engine::CalendarTime::kDaySeconds);
    rewards.ClaimPrize();
    EXPECT_EQ(PrefsManager::GetCoinsValue(), kBalance + 5000);
}

TEST(TimedRewardClaimTest, AClaimIsLoggedAndPaysNothing) {
    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
    PrefsManager::SetCoinsValue(kBalance);
    engine::GameObject& panel = w.world.CreateObject("timedReward");
    auto& rewards = panel.AddComponent<engine::TimedRewards>();
    // Two rewards, so the log line also shows that the first claim takes the first one, "STAMP 1".
    rewards.rewards = {{"STAMP", 1}, {"STAMP", 2}};
    panel.AddComponent<IntegrationTimedRewards>();
    w.Frames(1);
    rewards.ClaimPrize();
    EXPECT_EQ(PrefsManager::GetCoinsValue(), kBalance);
    EXPECT_NE(std::find(w.lines.begin(), w.lines.end(), "Timed reward claimed: STAMP 1"), w.lines.end());
}

}  // namespace
}  // namespace trailbus
