/*
 * Checks the ad manager against simulated networks: which advert it picks, when it may show one,
 * when the player is paid, and what is reported to analytics. The fixture decides which slots have
 * an advert, Warm lets start-up and the first loads finish, and the tests then call the manager
 * and step the clock. Pacing reads two things, the manager's own TimeDuration clock and the
 * FirstAdDelay value in the store, so tests set them directly instead of waiting. App-open adverts
 * depend on further shared state: the count of holds and the static IsInterstitialAdPresent flag,
 * which a full-screen advert raises and the next return to the app clears. The order of calls and
 * time steps matters throughout, because a few tenths of a second separate one expected state from
 * the next.
 */
#include "AdsFixture.h"

#include "engine/prefs/PrefsStore.h"
#include "services/ads/network/AdvertCard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace trailbus {
namespace {

using testing::AdsFixture;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Builds the text under which the fixture lists an AppMetrica count event. Extras("Rewarded",
// "Max_Rewarded") gives appmetrica:Extras:{"AdsCount":{"Rewarded":"Max_Rewarded"}}.
std::string Extras(const char* format, const char* placement) {
    return std::string("appmetrica:Extras:{\"AdsCount\":{\"") + format + "\":\"" + placement + "\"}}";
}

// ---------------------------------------------------------------------------------------------
// The rewarded waterfall: MAX rewarded, a MAX interstitial in its place, AdMob rewarded, an AdMob
// interstitial in its place, and each pays once, only when its advert has paid.

struct WaterfallRow {
    const char* name;
    // The slots that have an advert. The rest are emptied first, so the earliest of these in the
    // waterfall has to be the one that serves.
    std::vector<const char*> filled;
    const char* network;
    bool paysWhenWatched;  // otherwise it pays when closed, watched or not
    // Compared in full, order included, directly after the request. An additional or missing event
    // fails the row.
    std::vector<std::string> shownEvents;
    // Only looked up, not compared in order: they must be present when the reward was owed and
    // absent when it was not.
    std::vector<std::string> paidEvents;
};

// Each row drops the first slot of the row before it, going from four filled slots to one, so the
// request has to fall one step further every time. The table is built once and shared by
// reference.
const std::vector<WaterfallRow>& WaterfallRows() {
    static const std::vector<WaterfallRow> rows = {
        {"MAX rewarded",
         {"max.rewarded", "max.interstitial", "admob.rewarded", "admob.interstitial"},
         "AppLovin MAX",
         true,
         {"firebase:Max_Rewarded_Show", "gameanalytics:ad:Show:Max_Rewarded",
          Extras("Rewarded", "Max_Rewarded")},
         {}},
        {"MAX interstitial in place of a rewarded advert",
         {"max.interstitial", "admob.rewarded", "admob.interstitial"},
         "AppLovin MAX",
         false,
         {"gameanalytics:ad:Show:Max_Rewarded_Interstitial", Extras("Rewarded", "Max_Rewarded_Interstitial"),
          "firebase:Rewarded_Max_Interstitial_Show"},
         {}},
        {"AdMob rewarded",
         {"admob.rewarded", "admob.interstitial"},
         "Google AdMob",
         true,
         {"firebase:AdmobRewarded_Shown_", Extras("Rewarded", "Admob_Rewarded"),
          "gameanalytics:ad:Show:Admob_Rewarded"},
         {"firebase:_Rewarded_rewardedadearned_AdmobRewarded"}},
        {"AdMob interstitial in place of a rewarded advert",
         {"admob.interstitial"},
         "Google AdMob",
         false,
         {"firebase:Admob_Interstitial_Shown", "gameanalytics:ad:Show:Admob_InterRewarded",
          Extras("Rewarded", "Admob_Inter_As_Rewarded")},
         {"firebase:Rewarded_AdmobInterstitial_Done"}},
    };
    return rows;
}

bool HasEvent(const std::vector<std::string>& events, const std::string& event) {
    return std::find(events.begin(), events.end(), event) != events.end();
}

TEST(AdsRewardedWaterfall, EachNetworkInTurnPaysOnceAndOnlyWhenItsAdvertHasPaid) {
    for (const WaterfallRow& row : WaterfallRows()) {
        for (bool watchedToTheEnd : {true, false}) {
            SCOPED_TRACE(std::string(row.name) + (watchedToTheEnd ? ", watched" : ", closed early"));
            AdsFixture ads;
            // Every slot is emptied before the row's own slots are filled, so nothing the fixture
            // fills by itself can serve in their place.
            ads.FillOnly({});
            for (const char* slot : row.filled) ads.Fill({slot}, true);
            ads.Warm();
            ads.ClearEvents();

            ads.ads->ShowRewardedAd();
            EXPECT_THAT(ads.Events(), ElementsAreArray(row.shownEvents));
            EXPECT_TRUE(AdsManager::IsInterstitialAdPresent);
            ASSERT_TRUE(ads.card().Showing());
            EXPECT_THAT(ads.card().networkLabel->text, HasSubstr(row.network));
            // An open advert that has been neither finished nor closed must not pay, whichever
            // network it came from.
            ads.w.Seconds(1.0);
            EXPECT_EQ(ads.payouts, 0) << "paid on open";

            if (watchedToTheEnd) {
                ads.card().Finish();
                ads.w.Frames(3);
                EXPECT_EQ(ads.payouts, row.paysWhenWatched ? 1 : 0);
                EXPECT_TRUE(ads.card().Showing());
            }
            ads.card().Close();
            ads.w.Seconds(1.0);
            const int owed = watchedToTheEnd || !row.paysWhenWatched ? 1 : 0;
            EXPECT_EQ(ads.payouts, owed);
            for (const std::string& event : row.paidEvents)
                EXPECT_EQ(HasEvent(ads.Events(), event), owed == 1);
            // Three more seconds leave room for late notices and reloads, none of which may pay
            // again.
            ads.w.Seconds(3.0);
            EXPECT_EQ(ads.payouts, owed) << "paid twice";
            EXPECT_FALSE(ads.card().Showing());
        }
    }
}

TEST(AdsRewardedWaterfall, WithNothingToShowThePlayerIsToldAndNothingIsPaid) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        AdsFixture ads;
        ads.FillOnly({});
        ads.SetOnline(online);
        ads.Warm();
        ads.ClearEvents();
        ads.ads->ShowRewardedAd();
        // The player reads the same message with or without a connection. Only the Firebase event
        // tells the two cases apart.
        EXPECT_THAT(ads.w.world.device().toasts(), ElementsAre("No AD Available, Check Your Internet."));
        EXPECT_THAT(ads.Events(), ElementsAre(online ? "firebase:No_Rewarded_Available_Internet"
                                                     : "firebase:No_Rewarded_Available_No_Internet",
                                              "gameanalytics:ad:FailedShow:Rewarded_Failed"));
        EXPECT_FALSE(ads.card().Showing());
        ads.w.Seconds(2.0);
        EXPECT_EQ(ads.payouts, 0);
    }
}

// A second tap while the first request is handled does nothing; a tap after it is answered again.
TEST(AdsRewardedWaterfall, ASecondRequestWithinAQuarterSecondIsIgnored) {
    AdsFixture ads;
    ads.FillOnly({});
    ads.Warm();
    ads.ads->ShowRewardedAd();
    // The requests come at 0, 0.2 and 0.3 s. The second is ignored and the third answered,
    // although it is only 0.1 s after the second, so an ignored tap does not extend the quarter
    // second. The number of toasts counts the answered requests.
    ads.w.Seconds(0.2);
    ads.ads->ShowRewardedAd();
    EXPECT_EQ(ads.w.world.device().toasts().size(), 1u);
    ads.w.Seconds(0.1);
    ads.ads->ShowRewardedAd();
    EXPECT_EQ(ads.w.world.device().toasts().size(), 2u);
}

// A MAX interstitial standing in for a rewarded advert that cannot be displayed owes nothing, and
// the next interstitial the player closes must not pay for it.
TEST(AdsRewardedWaterfall, AStandInThatFailsToDisplayPaysNothingLater) {
    AdsFixture ads;
    ads.FillOnly({"max.interstitial"});
    ads.Warm();
    // The failure is set for the display stage, so the advert loads normally and is chosen by the
    // waterfall before it fails to open.
    ads.simulation().FailNext(*AdSlot::Parse("max.interstitial"), AdSimulation::Stage::Display);
    ads.ads->ShowRewardedAd();
    ads.w.Seconds(1.0);
    EXPECT_FALSE(ads.card().Showing());
    EXPECT_TRUE(ads.Logged("Interstitial failed to display with error code: -4205"));
    // Nothing may stay owed after the failed display, or the close of the plain interstitial below
    // would pay it out.
    EXPECT_FALSE(ads.ads->RewardedGiven);

    // 100 s is well past the 30 s spacing, and the stored 1 says that the first delay is already
    // over, so pacing cannot be what stops the next interstitial.
    ads.ads->TimeDuration = 100.0f;
    ads.w.prefs->SetInt("FirstAdDelay", 1);
    ads.ads->ShowInterstitialWithLoadingInst();  // a plain, paced interstitial
    ads.w.Seconds(1.0);
    ASSERT_TRUE(ads.card().Showing());
    ads.card().Close();
    ads.w.Seconds(1.0);
    EXPECT_EQ(ads.payouts, 0);
}

// ---------------------------------------------------------------------------------------------
// Interstitial pacing.

TEST(AdsInterstitialPacing, AFreshInstallWaitsForTheFirstDelayThenTheSpacing) {
    AdsFixture ads;
    ads.Warm();  // 4 s into the run
    // 35 s is more than the 30 s spacing but less than the 40 s first delay, so only the first
    // delay can be the reason for this refusal.
    ads.ads->TimeDuration = 35.0f;
    ads.ads->ShowInterstitialWithLoadingInst();
    EXPECT_EQ(ads.ads->TimeDuration, 35.0f) << "a refused attempt leaves the clock running";
    EXPECT_FALSE(ads.w.prefs->HasKey("FirstAdDelay"));
    ads.w.Seconds(1.0);
    EXPECT_FALSE(ads.card().Showing());

    ads.ads->TimeDuration = 40.0f;  // exactly the first delay is enough
    ads.ads->ShowInterstitialWithLoadingInst();
    // Passing the first delay is remembered in the store, so later launches skip it.
    EXPECT_EQ(ads.w.prefs->GetInt("FirstAdDelay", 0), 1);
    // The clock goes back to zero as soon as the check passes, before any advert is on screen.
    EXPECT_EQ(ads.ads->TimeDuration, 0.0f);
    // Counted from the request, the overlay is up at 0.3 s, the advert is on the card by 0.6 s,
    // and the overlay is gone by 0.8 s.
    ads.w.Seconds(0.3);
    EXPECT_TRUE(ads.adLoading->ActiveSelf()) << "the overlay tells the player an advert is coming";
    ads.w.Seconds(0.3);
    ASSERT_TRUE(ads.card().Showing());
    EXPECT_THAT(ads.card().networkLabel->text, HasSubstr("AppLovin MAX"));
    ads.w.Seconds(0.2);
    EXPECT_FALSE(ads.adLoading->ActiveSelf());
    ads.card().Close();
    ads.w.Seconds(2.0);

    // Now only the spacing counts: 29.9 s is refused and exactly 30 s is accepted, although both
    // are below the first delay of 40 s.
    ads.ads->TimeDuration = 29.9f;
    ads.ads->ShowInterstitialWithLoadingInst();
    ads.w.Seconds(1.0);
    EXPECT_FALSE(ads.card().Showing());
    ads.ads->TimeDuration = 30.0f;
    ads.ads->ShowInterstitialWithLoadingInst();
    ads.w.Seconds(1.0);
    EXPECT_TRUE(ads.card().Showing());
    EXPECT_EQ(ads.payouts, 0);
}

// Nothing is drawn over "Advertisement loading...": the medium rectangle steps aside while it shows,
// on either network, and comes back after it only if its screen has not gone meanwhile.
TEST(AdsInterstitialLoading, TheMediumRectangleStepsAsideAndComesBackOnlyForAScreenStillUp) {
    for (const char* network : {"max.interstitial", "admob.interstitial"}) {
        for (bool screenStaysUp : {true, false}) {
            SCOPED_TRACE(std::string(network) + (screenStaysUp ? ", screen stays up" : ", screen goes"));
            AdsFixture ads;
            AdsManager::RemoteAdsOn = true;
            // Only one slot is filled, so the same loading sequence is checked once for each
            // network.
            ads.FillOnly({network});
            ads.w.prefs->SetInt("FirstAdDelay", 1);
            ads.Warm();
            ads.ads->ShowMRecAdBanner();
            // With the first delay marked as passed, 31 s is just enough for the 30 s spacing.
            ads.ads->TimeDuration = 31.0f;
            ads.ads->ShowInterstitialWithLoadingInst();
            ads.w.Seconds(0.2);
            ASSERT_TRUE(ads.adLoading->ActiveSelf());
            EXPECT_FALSE(ads.max().AdViewShown(AdsFixture::kMRec));
            // The rectangle is already out of sight at this point. The call still has to be
            // remembered, because it cancels the return of the rectangle when the overlay goes.
            if (!screenStaysUp) ads.ads->HideMRecAdBanner();
            // 0.8 s after the request the overlay is gone and the advert is up. The rectangle is
            // back by then if its screen stayed, without waiting for the advert to close.
            ads.w.Seconds(0.6);
            ASSERT_TRUE(ads.card().Showing());
            EXPECT_FALSE(ads.adLoading->ActiveSelf());
            EXPECT_EQ(ads.max().AdViewShown(AdsFixture::kMRec), screenStaysUp);
        }
    }
}

TEST(AdsInterstitialPacing, OnceTheFirstDelayHasPassedALaterLaunchNeedsOnlyTheSpacing) {
    AdsFixture ads;
    ads.w.prefs->SetInt("FirstAdDelay", 1);
    ads.Warm();
    // The same 35 s that a fresh install is refused. The stored mark is the only thing that makes
    // it enough here.
    ads.ads->TimeDuration = 35.0f;
    ads.ads->ShowInterstitialWithLoadingInst();
    ads.w.Seconds(1.0);
    EXPECT_TRUE(ads.card().Showing());
}

TEST(AdsInterstitialPacing, APassedCheckResetsTheClockEvenWithNothingToShow) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        AdsFixture ads;
        ads.FillOnly({});
        ads.SetOnline(online);
        ads.w.prefs->SetInt("FirstAdDelay", 1);
        ads.Warm();
        ads.ClearEvents();
        ads.ads->TimeDuration = 31.0f;
        ads.ads->ShowInterstitialWithLoadingInst();
        // A refused check leaves the clock running, but a passed one resets it even when no
        // network has an advert, so the next attempt has to wait for the full spacing again.
        EXPECT_EQ(ads.ads->TimeDuration, 0.0f);
        EXPECT_THAT(ads.Events(), ElementsAre(online ? "firebase:No_Interstitial_Available_Internet"
                                                     : "firebase:No_Interstitial_Available_No_Internet",
                                              "gameanalytics:ad:FailedShow:Interstitial_Failed"));
        // The rewarded request tells the player when nothing is available. An interstitial that
        // fails to appear stays silent.
        EXPECT_THAT(ads.w.world.device().toasts(), IsEmpty());
    }
}

// The clock is scaled time: it stands still while the game is paused.
TEST(AdsInterstitialPacing, TheClockRunsOnTheGamesTime) {
    AdsFixture ads;
    ads.w.Seconds(2.0);
    const float before = ads.ads->TimeDuration;
    EXPECT_NEAR(before, 2.0f, 0.05f);
    // Ten seconds then pass in the world while scaled time stands still, so the clock may not move
    // by more than a thousandth.
    ads.w.world.time().SetTimeScale(engine::Time::kPausedTimeScale);
    ads.w.Seconds(10.0);
    EXPECT_NEAR(ads.ads->TimeDuration, before, 0.001f);
}

TEST(AdsInterstitialPacing, ShowIntShowsTheLoadingPanelEvenWhenPacingRefuses) {
    struct Row {
        const char* name;
        bool loaded;
        int speed;
        double waitSeconds;
    };
    for (const Row& row :
         {Row{"with an interstitial loaded", true, 40, 1.2}, Row{"with nothing loaded", false, 20, 2.4}}) {
        SCOPED_TRACE(row.name);
        AdsFixture ads;
        if (!row.loaded) ads.FillOnly({});
        ads.Warm();
        // 5 s is below both the spacing and the first delay, so the request is refused whichever
        // of them applies.
        ads.ads->TimeDuration = 5.0f;  // pacing will refuse
        // The first argument asks for the loading panel and the second for a delay before the
        // request. The next test uses them the other way round.
        ads.ads->ShowInt(true, false);
        EXPECT_TRUE(ads.loading->ActiveSelf());
        // The panel runs at speed 40 for 1.2 s with an advert loaded and at speed 20 for 2.4 s
        // without one. Half the speed for twice the time covers the same distance, 48 either way.
        EXPECT_EQ(ads.loadingSpeed, row.speed);
        EXPECT_EQ(ads.ads->isIAdLoaded, row.loaded);
        // Stops a tenth of a second before the wait ends. The clock has gone on from 5 s and has
        // not been reset.
        ads.w.Seconds(row.waitSeconds - 0.1);
        EXPECT_GT(ads.ads->TimeDuration, 5.0f) << "pacing is asked only after the wait";
        ads.w.Seconds(1.0);
        EXPECT_FALSE(ads.card().Showing());
    }
}

TEST(AdsInterstitialPacing, ShowIntWithADelayWaitsOnlyWhenAnAdvertIsLoaded) {
    AdsFixture ads;
    ads.w.prefs->SetInt("FirstAdDelay", 1);
    ads.Warm();
    ads.ads->TimeDuration = 50.0f;
    ads.ads->ShowInt(false, true);
    EXPECT_FALSE(ads.loading->ActiveSelf());
    // The advert is not up at 2.4 s and is up by 3.1 s. Pacing plays no part in this, since 50 s
    // passes both limits.
    ads.w.Seconds(2.4);
    EXPECT_FALSE(ads.card().Showing());
    ads.w.Seconds(0.7);
    EXPECT_TRUE(ads.card().Showing());
}

// ---------------------------------------------------------------------------------------------
// Loads: retries after failures, reloads after shows.

TEST(AdsLoading, RepeatedLoadFailuresDoubleTheRetryDelayUntilALoadSucceeds) {
    AdsFixture ads;
    // Nothing is filled before the world starts, so even the very first load fails.
    ads.FillOnly({});
    ads.Begin();
    std::vector<double> failures;
    ads.max().notices(AdKind::Interstitial).loadFailed.AddListener([&](const std::string&, int code) {
        EXPECT_EQ(code, AppLovinMax::kNoFill);
        // Unscaled time is recorded, so the gaps measured below would not stretch or shrink with
        // the game's time scale.
        failures.push_back(ads.w.world.time().unscaledTime());
    });
    // The failures fall at about 0.7, 3.2, 7.7, 16.2, 32.7 and 65.2 s. The next retry is due 64 s
    // after the last of them, far beyond the 70 s, so exactly six are seen.
    ads.w.Seconds(70.0);
    ASSERT_EQ(failures.size(), 6u);  // at about 0.7 s, then 2, 4, 8, 16 and 32 s (each plus the load) later
    // Each gap is the retry delay plus half a second for the load. It is 2 + 0.5 = 2.5 s for i = 1
    // and 32 + 0.5 = 32.5 s for i = 5.
    for (size_t i = 1; i < failures.size(); ++i)
        EXPECT_NEAR(failures[i] - failures[i - 1], std::pow(2.0, static_cast<double>(i)) + 0.5, 0.05);
    EXPECT_EQ(ads.ads->interstitialRetryAttempt, 6);
    EXPECT_TRUE(ads.Logged("Interstitial failed to load with error code: 204"));

    ads.Fill({"max.interstitial"}, true);
    // The pending retry is due at about 129 s and its load takes half a second more, so a further
    // 70 s, up to 140 s, is enough for it to succeed.
    ads.w.Seconds(70.0);
    // One success clears the counter, so the next failure would begin again with the shortest
    // delay.
    EXPECT_EQ(ads.ads->interstitialRetryAttempt, 0);
    EXPECT_TRUE(ads.max().IsReady(AdsFixture::kInter));
    EXPECT_TRUE(ads.Logged("Interstitial loaded"));
}

TEST(AdsLoading, AnInjectedFailureCostsOneLoadOfThatFormatOnly) {
    AdsFixture ads;
    // The failure is armed before the world runs, because the first loads happen within the first
    // second.
    ads.simulation().FailNext(*AdSlot::Parse("max.rewarded"), AdSimulation::Stage::Load);
    ads.w.Seconds(1.0);
    EXPECT_TRUE(ads.Logged("Rewarded ad failed to load with error code: -5001"));
    EXPECT_EQ(ads.ads->rewardedRetryAttempt, 1);
    // The interstitial loads in the same second and is not touched: a failure applies to the one
    // slot it names.
    EXPECT_TRUE(ads.max().IsReady(AdsFixture::kInter));
    // 2 s of delay and 0.5 s of loading make 2.5 s, so a failure within the first second is made
    // good by 3.5 s.
    ads.w.Seconds(2.5);  // the retry, 2 s after the failure
    EXPECT_TRUE(ads.max().IsReady(AdsFixture::kRewarded));
    EXPECT_EQ(ads.ads->rewardedRetryAttempt, 0);
    EXPECT_EQ(ads.Count("Rewarded ad failed to load with error code: -5001"), 1);
}

// ---------------------------------------------------------------------------------------------
// Banner and medium rectangle.

TEST(AdsViews, BannerAndMRecFollowTheirCallsOnlyWhileTheRemoteSwitchIsOn) {
    AdsFixture ads;
    ads.Warm();
    // The remote switch has not been turned on yet. Both calls have to be dropped without even
    // raising the flag that says a banner is wanted.
    ads.ads->ShowBanner();
    ads.ads->ShowMRecAdBanner();
    ads.w.Frames(2);
    EXPECT_FALSE(AdsManager::isBannerShow);
    EXPECT_FALSE(ads.max().AdViewShown(AdsFixture::kBanner));
    EXPECT_FALSE(ads.max().AdViewShown(AdsFixture::kMRec));

    AdsManager::RemoteAdsOn = true;
    // The calls are made again after the switch is on, and this time both the flags and the views
    // have to follow.
    ads.ads->ShowBanner();
    ads.ads->ShowMRecAdBanner();
    ads.w.Frames(2);
    EXPECT_TRUE(AdsManager::isBannerShow);
    EXPECT_TRUE(AdsManager::isRectBannerShow);
    EXPECT_TRUE(ads.max().AdViewShown(AdsFixture::kBanner));
    EXPECT_TRUE(ads.max().AdViewShown(AdsFixture::kMRec));
    EXPECT_TRUE(ads.Logged("RB >> Banner Loaded"));

    ads.ads->HideMRecAdBanner();
    ads.ads->HideBannerOnly();
    // No frame runs after the two hide calls, so the views have to be gone when those calls
    // return.
    EXPECT_FALSE(ads.max().AdViewShown(AdsFixture::kMRec));
    EXPECT_FALSE(ads.max().AdViewShown(AdsFixture::kBanner));
    EXPECT_TRUE(ads.Logged("RB >> MREC Hide Call"));
}

TEST(AdsViews, ABannerThatFailedToLoadIsLoadedAgainWhenAskedToShow) {
    AdsFixture ads;
    // The slot stays empty during start-up, so the manager enters the test with a banner whose
    // load has failed.
    ads.Fill({"max.banner"}, false);
    ads.Warm();
    EXPECT_TRUE(ads.Logged("RB >> Banner Loaded Failed"));
    AdsManager::RemoteAdsOn = true;
    ads.Fill({"max.banner"}, true);
    ads.ads->ShowBanner();
    // ShowBanner only starts a new load here, and there is nothing to display until it has
    // answered.
    EXPECT_FALSE(ads.max().AdViewShown(AdsFixture::kBanner));
    ads.w.Seconds(1.0);
    EXPECT_TRUE(ads.ads->isbannerLoaded);
    // The banner appears without a second ShowBanner: the request is kept and carried out when the
    // load arrives.
    EXPECT_TRUE(ads.max().AdViewShown(AdsFixture::kBanner));
}

// ---------------------------------------------------------------------------------------------
// App-open adverts when the player comes back.

TEST(AdsAppOpen, OneIsShownFiveSecondsAfterStartWhenReady) {
    AdsFixture ads;
    ads.Fill({"max.appopen"}, true);
    // Nothing is up at exactly 5 s, and half a second later the advert is on the card.
    ads.w.Seconds(5.0);
    EXPECT_FALSE(ads.card().Showing());
    ads.w.Seconds(0.5);
    ASSERT_TRUE(ads.card().Showing());
    EXPECT_EQ(ads.card().kind(), AdKind::AppOpen);
    EXPECT_TRUE(ads.Logged("RB >> ShowCallReceived Ready"));
}

// A dialog that must be answered first holds app-open adverts back: the one due at 5 s shows when
// the hold ends, and a return to the app meanwhile shows none.
TEST(AdsAppOpen, WhileHeldNoneShowsAndTheOneThatFellDueShowsWhenTheHoldEnds) {
    AdsFixture ads;
    AdsManager::RemoteAdsOn = true;
    ads.Fill({"max.appopen"}, true);
    ads.ads->HoldAppOpen(true);
    // Six seconds take the run past the 5 s mark, so the start-up advert falls due while the hold
    // is in force.
    ads.w.Seconds(6.0);
    EXPECT_FALSE(ads.card().Showing());
    // Cleared by hand so that the hold is the only thing left that can stop an advert on the
    // return below.
    AdsManager::IsInterstitialAdPresent = false;
    ads.w.world.SetApplicationPaused(true);
    ads.w.world.SetApplicationPaused(false);
    ads.w.Seconds(1.0);
    EXPECT_FALSE(ads.card().Showing());

    ads.ads->HoldAppOpen(false);
    // Releasing the hold shows the advert within the same call, with no frame needed.
    ASSERT_TRUE(ads.card().Showing());
    EXPECT_EQ(ads.card().kind(), AdKind::AppOpen);
    ads.card().Close();
    // A second hold and release finds nothing waiting, because the advert that fell due has been
    // used.
    ads.ads->HoldAppOpen(true);
    ads.ads->HoldAppOpen(false);
    EXPECT_FALSE(ads.card().Showing()) << "only one fell due";
}

// Two panels up at once each hold it back; a release that matches no hold changes nothing.
TEST(AdsAppOpen, EveryHoldHasToEndBeforeTheOneThatFellDueShows) {
    AdsFixture ads;
    ads.Fill({"max.appopen"}, true);
    // A release with no hold must not take the count below zero. If it went to -1, the two holds
    // would only reach 1, and the first release would bring it to 0 and show the advert too early.
    // Held at zero, the count runs 0, 1, 2, 1, 0.
    ads.ads->HoldAppOpen(false);
    ads.ads->HoldAppOpen(true);
    ads.ads->HoldAppOpen(true);
    ads.w.Seconds(6.0);
    ads.ads->HoldAppOpen(false);
    EXPECT_FALSE(ads.card().Showing());
    ads.ads->HoldAppOpen(false);
    EXPECT_TRUE(ads.card().Showing());
}

TEST(AdsAppOpen, NoAppOpenAdvertOnTheReturnRightAfterAFullScreenAdvertOneOnTheNext) {
    AdsFixture ads;
    ads.Warm();
    ads.w.Seconds(2.0);  // past the check 5 s after start, which finds nothing loaded
    ads.Fill({"max.appopen"}, true);
    ads.ads->LoadAppOpen();
    ads.w.Seconds(1.0);
    EXPECT_FALSE(ads.card().Showing());

    // A full-screen advert leaves IsInterstitialAdPresent raised after it closes, and that flag is
    // what the next return looks at.
    ads.ads->ShowRewardedAd();
    ads.card().Close();
    ads.w.Frames(2);
    ads.w.world.SetApplicationPaused(true);
    ads.w.world.SetApplicationPaused(false);
    ads.w.Frames(2);
    EXPECT_FALSE(ads.card().Showing());
    // The first return shows nothing but uses up the flag, which opens the way for the next one.
    EXPECT_FALSE(AdsManager::IsInterstitialAdPresent);
    EXPECT_TRUE(ads.Logged("RB >> paused:True"));
    EXPECT_TRUE(ads.Logged("RB >> paused:False"));

    // The second return finds the flag down and an advert loaded, and shows it without waiting for
    // a frame.
    ads.w.world.SetApplicationPaused(true);
    ads.w.world.SetApplicationPaused(false);
    EXPECT_TRUE(ads.Logged("RB >> AppOpenAd show on pause:"));
    EXPECT_TRUE(ads.Logged("RB >> ShowCallReceived Ready"));
    ASSERT_TRUE(ads.card().Showing());
    EXPECT_EQ(ads.card().kind(), AdKind::AppOpen);
    EXPECT_TRUE(AdsManager::IsInterstitialAdPresent) << "and the app-open advert blocks the next return";
}

TEST(AdsAppOpen, TheViewsStepAsideForAnAppOpenAdvertAndComeBackAfterIt) {
    AdsFixture ads;
    ads.Fill({"max.appopen"}, true);
    AdsManager::RemoteAdsOn = true;
    ads.Warm();
    ads.ads->ShowBanner();
    ads.ads->ShowMRecAdBanner();
    // This flag holds back an app-open advert, so it is lowered in case something raised it during
    // start-up.
    AdsManager::IsInterstitialAdPresent = false;
    ads.ads->ShowAdIfReady();
    ASSERT_TRUE(ads.card().Showing());
    // Both views have to be hidden as soon as the advert opens, before any frame has run.
    EXPECT_FALSE(ads.max().AdViewShown(AdsFixture::kBanner));
    EXPECT_FALSE(ads.max().AdViewShown(AdsFixture::kMRec));
    ads.card().Close();
    ads.w.Frames(2);
    EXPECT_TRUE(ads.max().AdViewShown(AdsFixture::kBanner));
    EXPECT_TRUE(ads.max().AdViewShown(AdsFixture::kMRec));
    // Closing the advert starts the next load, and one second is enough for it to answer.
    ads.w.Seconds(1.0);
    EXPECT_TRUE(ads.max().IsReady(AdsFixture::kAppOpen)) << "the next one is loaded";
}

TEST(AdsAppOpen, WithNothingLoadedTheReturnLoadsOne) {
    AdsFixture ads;
    ads.Warm();
    AdsManager::IsInterstitialAdPresent = false;
    // The pause handler is called directly with false, which is the return to the app alone,
    // without the pause before it.
    ads.ads->OnApplicationPause(false);
    EXPECT_TRUE(ads.Logged("RB >> ShowCallReceived Not Ready"));
    EXPECT_FALSE(ads.card().Showing());
}

// ---------------------------------------------------------------------------------------------
// Revenue of paid MAX impressions: one report to each of four services with exact parameters.

TEST(AdsRevenue, APaidMaxImpressionIsReportedToFirebaseAdjustAppMetricaAndByteBrew) {
    struct Row {
        const char* name;
        // The full-screen formats are shown through MAX directly, so the manager's pacing and
        // holds play no part. The banner and the medium rectangle go through the manager and need
        // the remote switch for that.
        std::function<void(AdsFixture&)> show;
        const char* unit;
        const char* format;
        const char* log;
        const char* appMetricaType;
        const char* byteBrewType;
    };
    const std::vector<Row> rows = {
        {"interstitial", [](AdsFixture& a) { a.max().Show(AdsFixture::kInter); }, AdsFixture::kInter, "INTER",
         "RB >> Paid Ad Impression Interstitial", "interstitial", "Interstitial"},
        {"rewarded", [](AdsFixture& a) { a.max().Show(AdsFixture::kRewarded); }, AdsFixture::kRewarded,
         "REWARDED", "RB >> Paid Ad Impression", "rewarded", "Reward"},
        {"app-open", [](AdsFixture& a) { a.max().Show(AdsFixture::kAppOpen); }, AdsFixture::kAppOpen,
         "APPOPEN", "RB >> Paid Ad Impression", "other", "AppOpen"},
        {"banner",
         [](AdsFixture& a) {
             AdsManager::RemoteAdsOn = true;
             a.ads->ShowBanner();
         },
         AdsFixture::kBanner, "BANNER", "RB >> Paid Ad Impression Banner", "banner", "Banner"},
        {"MREC",
         [](AdsFixture& a) {
             AdsManager::RemoteAdsOn = true;
             a.ads->ShowMRecAdBanner();
         },
         AdsFixture::kMRec, "MREC", "RB >> Paid Ad Impression MREC", "mrec", "MRec"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AdsFixture ads;
        ads.Fill({"max.appopen"}, true);
        ads.Warm();
        ads.ClearEvents();
        // The expected values are taken from the network's own paid notice. The price and the
        // paying network are therefore not fixed in the test, yet all four reports have to agree
        // with them.
        MaxAdInfo paid;
        for (AdKind kind :
             {AdKind::Interstitial, AdKind::Rewarded, AdKind::AppOpen, AdKind::Banner, AdKind::MRec})
            ads.max().notices(kind).revenuePaid.AddListener(
                [&paid](const std::string&, const MaxAdInfo& info) { paid = info; });
        row.show(ads);
        ads.w.Frames(2);
        // An empty network name would mean that no paid notice arrived, and the comparison below
        // would then have nothing to compare with.
        ASSERT_FALSE(paid.network.empty());
        EXPECT_GT(paid.revenue, 0.0);
        EXPECT_TRUE(ads.Logged(row.log));

        const std::vector<EventRecord>& records = AnalyticsServices::Instance->eventLog().records();
        std::vector<std::string> revenue;
        for (const EventRecord& record : records) {
            // Only the event names used for revenue are kept, so other events that a show sends do
            // not disturb the exact list.
            if (record.event != "ad_impression" && record.event != "ad_revenue" && record.event != "ad")
                continue;
            revenue.push_back(record.service + " " + record.params.dump());
        }
        using Json = nlohmann::ordered_json;
        // The reports are compared as text, so the order of the keys counts as well as their
        // values, and so does the order of the four services. The unit sent to Adjust joins format
        // and unit id, giving INTER_ followed by the id for an interstitial.
        EXPECT_THAT(revenue, ElementsAre("firebase " + Json{{"ad_platform", "AppLovin"},
                                                            {"ad_source", paid.network},
                                                            {"ad_unit_name", row.unit},
                                                            {"ad_format", row.format},
                                                            {"value", paid.revenue},
                                                            {"currency", "USD"}}
                                                           .dump(),
                                         "adjust " + Json{{"source", "applovin_max_sdk"},
                                                          {"revenue", paid.revenue},
                                                          {"currency", "USD"},
                                                          {"network", paid.network},
                                                          {"unit", std::string(row.format) + "_" + row.unit}}
                                                         .dump(),
                                         "appmetrica " + Json{{"revenue", paid.revenue},
                                                              {"currency", "USD"},
                                                              {"ad_type", row.appMetricaType},
                                                              {"ad_network", paid.network},
                                                              {"ad_unit_id", row.unit}}
                                                             .dump(),
                                         "bytebrew " + Json{{"type", row.byteBrewType},
                                                            {"sdk", "AppLovin"},
                                                            {"unit", row.unit},
                                                            {"placement", ""},
                                                            {"revenue", paid.revenue}}
                                                           .dump()));
    }
}

// ---------------------------------------------------------------------------------------------
// Start-up.

TEST(AdsStartUp, MaxStartsItsFormatsInOrderAndTheLogFollowsTheSetting) {
    AdsFixture ads;
    ads.Begin();
    EXPECT_FALSE(ads.w.log.Enabled()) << "logging is off unless the ad manager's Logs setting is on";
    ads.Warm();
    EXPECT_TRUE(ads.Logged("MAX SDK Initialized"));
    EXPECT_TRUE(ads.max().IsReady(AdsFixture::kInter));
    EXPECT_TRUE(ads.max().IsReady(AdsFixture::kRewarded));
    EXPECT_TRUE(ads.inter->enabled());
    EXPECT_TRUE(ads.rewarded->enabled());
    EXPECT_TRUE(ads.mediator->IsInterstitialAvailable());
    // The lines logged during start-up are searched for the SDK key, the interstitial's unit id
    // and the common beginning of AdMob ids. None of them may be written to the log.
    for (const std::string& line : ads.w.lines) {
        EXPECT_THAT(line, ::testing::Not(HasSubstr(ads.ads->MaxSdkKey)));
        EXPECT_THAT(line, ::testing::Not(HasSubstr(AdsFixture::kInter)));
        EXPECT_THAT(line, ::testing::Not(HasSubstr("ca-app-pub")));
    }
}

TEST(AdsStartUp, TheStoredAttributionMarksUsersFromGoogle) {
    for (const char* network : {"Organic", "Google Ads", "Applovin", ""}) {
        SCOPED_TRACE(network);
        AdsFixture ads;
        // The attribution has to be stored before the first frame, since the manager must have
        // read it by the end of that frame.
        ads.w.prefs->SetString("SetNetwork", network);
        ads.w.Frames(1);
        // Both "Organic" and "Google Ads" count as coming from Google. Another network's name or
        // an empty one does not.
        EXPECT_EQ(AdsManager::UserFromGoogle,
                  std::string(network) == "Organic" || std::string(network) == "Google Ads");
    }
}

TEST(AdsStartUp, WithoutAnSdkKeyMaxNeverStartsAndAdMobStillServes) {
    AdsFixture ads;
    // The key is cleared before Warm, so MAX meets the empty key on its very first attempt to
    // start.
    ads.ads->MaxSdkKey.clear();
    // The error is announced before the step that raises it, because here it is the expected
    // outcome.
    ads.w.ExpectError("cannot start without its SDK key");
    ads.Warm();
    EXPECT_FALSE(ads.max().IsInitialized());
    // Both MAX steps of the waterfall have nothing to offer, so the same request has to fall
    // through to AdMob.
    ads.ads->ShowRewardedAd();
    ASSERT_TRUE(ads.card().Showing());
    EXPECT_THAT(ads.card().networkLabel->text, HasSubstr("Google AdMob"));
}

}  // namespace
}  // namespace trailbus
