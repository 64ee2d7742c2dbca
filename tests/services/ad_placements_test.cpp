/*
 * Checks the small components that sit on game screens and ask for adverts, the connectivity
 * check, and the AdMob handlers that work beside the main ad manager. The screen tests create an
 * inactive object, configure a component on it and then activate it, which stands for the player
 * opening that screen. From there the path runs through the ad manager or a handler to a simulated
 * network, and the result is read from the card, the advert views, the log or the recorded
 * analytics events. Static switches such as RemoteAdsOn and isFirstShow steer many of these paths,
 * so a test sets the ones it needs before the step that reads them.
 */
#include "AdsFixture.h"

#include "engine/prefs/PrefsStore.h"
#include "services/ads/AdMob_BannerHandler.h"
#include "services/ads/AdMob_RewardedInderstitialHandler.h"
#include "services/ads/AdsIds_Brix.h"
#include "services/ads/Adscaller_Brix.h"
#include "services/ads/AppOpenAdLauncher.h"
#include "services/ads/AppOpenAdManager.h"
#include "services/ads/DestroyAdsLoadPannel.h"
#include "services/ads/RectBannerManager.h"
#include "services/ads/SmartBannerManager.h"
#include "services/ads/checkInternet.h"
#include "services/ads/network/AdmobBannerView.h"
#include "services/ads/network/AdvertCard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace trailbus {
namespace {

using testing::AdsFixture;
using ::testing::HasSubstr;

// The object is switched off before any component is added, so a test can fill in the component's
// fields first and choose the moment at which it wakes.
engine::GameObject& Screen(AdsFixture& ads, const char* name) {
    engine::GameObject& screen = ads.w.world.CreateObject(name);
    screen.SetActive(false);
    return screen;
}

// ---------------------------------------------------------------------------------------------
// Placements on screens.

TEST(AdPlacements, AnInterstitialTriggerAsksOnlyWhereItsSettingsAllow) {
    struct Row {
        const char* name;
        bool remoteDependant;
        bool levelDependant;
        bool remoteOn;
        int level;
        bool asks;
    };
    // The plain row has the remote switch off and level 1 and still asks, so neither value counts
    // until its own setting is turned on. With the level setting on, level 1 is refused and level
    // 2 is allowed.
    for (const Row& row :
         {Row{"plain", false, false, false, 1, true}, Row{"remote switch off", true, false, false, 3, false},
          Row{"remote switch on", true, false, true, 3, true},
          Row{"first level", false, true, false, 1, false},
          Row{"second level", false, true, false, 2, true}}) {
        SCOPED_TRACE(row.name);
        AdsFixture ads;
        // The level is written to the store before the ads warm up and before the trigger exists,
        // so it is in place whenever it is read.
        ads.w.prefs->SetInt("LEVEL", row.level);
        ads.Warm();
        AdsManager::RemoteAdsOn = row.remoteOn;
        engine::GameObject& screen = Screen(ads, "levelCompleteMenu");
        auto& trigger = screen.AddComponent<Adscaller_Brix>();
        trigger.IsRemoteDependant = row.remoteDependant;
        trigger.IsLevelDependant = row.levelDependant;
        trigger.isLoading = true;
        screen.SetActive(true);
        ads.w.Frames(1);
        // The loading panel is the sign that the trigger asked. Whether an advert follows is not
        // part of this test.
        EXPECT_EQ(ads.loading->ActiveSelf(), row.asks);
    }
}

TEST(AdPlacements, TheMediumRectangleFollowsItsScreenOrStaysAwayFromAReversedOne) {
    AdsFixture ads;
    AdsManager::RemoteAdsOn = true;
    ads.Warm();
    engine::GameObject& complete = Screen(ads, "complete");
    complete.AddComponent<RectBannerManager>();
    complete.SetActive(true);
    ads.w.Frames(1);
    EXPECT_TRUE(ads.max().AdViewShown(AdsFixture::kMRec));
    complete.SetActive(false);
    ads.w.Frames(1);
    EXPECT_FALSE(ads.max().AdViewShown(AdsFixture::kMRec)) << "shown and hidden leaves it hidden";

    // A reversed screen hides it at once and again a tenth of a second later, over whatever showed it
    // meanwhile; leaving the screen brings it back.
    engine::GameObject& garage = Screen(ads, "garage");
    garage.AddComponent<RectBannerManager>().isReverse = true;
    // The rectangle is put up by hand first, so that the reversed screen has something to hide.
    ads.ads->ShowMRecAdBanner();
    garage.SetActive(true);
    ads.w.Frames(1);
    EXPECT_FALSE(ads.max().AdViewShown(AdsFixture::kMRec));
    // Shown again inside the tenth of a second between the two hides. By 0.15 s the second hide
    // has to have taken it away.
    ads.ads->ShowMRecAdBanner();
    ads.w.Seconds(0.15);
    EXPECT_FALSE(ads.max().AdViewShown(AdsFixture::kMRec));
    garage.SetActive(false);
    // No frame runs between leaving the screen and this check, so the rectangle has to come back
    // during the deactivation itself.
    EXPECT_TRUE(ads.max().AdViewShown(AdsFixture::kMRec));
}

TEST(AdPlacements, TheTopBannerShowsWithItsScreenAndAReversedOneNeverHidesIt) {
    AdsFixture ads;
    AdsManager::RemoteAdsOn = true;
    ads.Warm();
    engine::GameObject& menu = Screen(ads, "menu");
    menu.AddComponent<SmartBannerManager>();
    menu.SetActive(true);
    ads.w.Frames(1);
    EXPECT_TRUE(ads.max().AdViewShown(AdsFixture::kBanner));
    menu.SetActive(false);
    ads.w.Frames(1);
    // Unlike the medium rectangle, the top banner stays up when the screen that asked for it goes.
    EXPECT_TRUE(ads.max().AdViewShown(AdsFixture::kBanner));

    engine::GameObject& level = Screen(ads, "level");
    level.AddComponent<SmartBannerManager>().isReverse = true;
    level.SetActive(true);
    // 0.2 s is longer than the tenth of a second after which a reversed screen hides the medium
    // rectangle again, so a late hide of the banner would be caught too.
    ads.w.Seconds(0.2);
    EXPECT_TRUE(ads.max().AdViewShown(AdsFixture::kBanner));
}

TEST(AdPlacements, AShortLivedOverlayRemovesItselfAndTheSwitchComesFromTheStore) {
    AdsFixture ads;
    engine::GameObject& overlay = Screen(ads, "overlay");
    overlay.AddComponent<DestroyAdsLoadPannel>();
    overlay.SetActive(true);
    // The overlay is still there at 0.25 s and gone at 0.35 s, so its lifetime ends between the
    // two.
    ads.w.Seconds(0.25);
    EXPECT_NE(ads.w.world.Find("overlay"), nullptr);
    ads.w.Seconds(0.1);
    EXPECT_EQ(ads.w.world.Find("overlay"), nullptr);

    // The value has to be in the store before the component is created, because one frame later it
    // must already have been copied to the static field.
    ads.w.prefs->SetInt("CheckInternet", 0);
    ads.w.world.CreateObject("AdsIds_Brix").AddComponent<AdsIds_Brix>();
    ads.w.Frames(1);
    EXPECT_EQ(AdsIds_Brix::ButtonChoice, 0);
}

// ---------------------------------------------------------------------------------------------
// The connectivity check.

TEST(Connectivity, WithTheSwitchOffNothingIsTestedAndRetryOnlyHidesThePanel) {
    AdsFixture ads;
    ads.w.prefs->SetInt("CheckInternet", 2);
    ads.w.world.CreateObject("AdsIds_Brix").AddComponent<AdsIds_Brix>();
    auto& check = ads.w.world.CreateObject("checkInternet").AddComponent<checkInternet>();
    engine::GameObject& panel = Screen(ads, "PanelToShow");
    check.PanelToShow = panel;
    // The game is offline for 12 s, longer than the 10 s wait that the next test reads from a
    // running check. An active check would have had both cause and time to raise the panel.
    ads.SetOnline(false);
    ads.w.Seconds(12.0);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_FALSE(check.Running);
    for (const std::string& event : ads.Events()) EXPECT_THAT(event, ::testing::Not(HasSubstr("Internet")));
    // Opened by hand so that Retry has something to hide. No test of the connection is involved.
    panel.SetActive(true);
    check.Retry();
    EXPECT_FALSE(panel.ActiveSelf());
}

TEST(Connectivity, ARetryWhileTheConnectedLoopRunsIsIgnored) {
    AdsFixture ads;
    auto& check = ads.w.world.CreateObject("checkInternet").AddComponent<checkInternet>();
    ads.w.Seconds(6.0);
    // The retry below only means something while the loop is running, hence the assert. Ignoring
    // it means that neither the clicked flag nor the 10 s wait changes.
    ASSERT_TRUE(check.Running);
    EXPECT_EQ(check.waitTime, 10.0f);
    check.Retry();
    EXPECT_FALSE(check.retryClicked);
    EXPECT_EQ(check.waitTime, 10.0f);
}

// ---------------------------------------------------------------------------------------------
// AdMob's app-open adverts and stand-alone handlers.

struct AppOpenScene : AdsFixture {
    AppOpenScene() {
        launcher = &w.world.CreateObject("AppOpenAdLauncher").AddComponent<AppOpenAdLauncher>();
        AppOpenAdManager::Instance()->ID_ANDROID = "ca-app-pub-1000000000000001/2000000003";
    }
    // The pause and the return follow each other with no frame between them. An advert shown
    // directly by the return is therefore already on the card when this function ends.
    void ComeBack() {
        w.world.SetApplicationPaused(true);
        w.world.SetApplicationPaused(false);
    }
    AppOpenAdLauncher* launcher = nullptr;
};

TEST(AdmobAppOpen, WithTheRemoteSwitchOffReturnsNeitherShowNorLoad) {
    AppOpenScene scene;
    scene.Warm();
    scene.ComeBack();
    scene.w.Seconds(1.0);
    // The log line shows that the return was noticed, so the missing advert is due to the switch
    // and not to a lost event.
    EXPECT_TRUE(scene.Logged("App State is Foreground"));
    EXPECT_FALSE(AppOpenAdManager::Instance()->IsAdAvailable());
    EXPECT_FALSE(scene.card().Showing());
}

TEST(AdmobAppOpen, NoneShowsWhileTheAdManagerHoldsAppOpenAdvertsBack) {
    AppOpenScene scene;
    scene.Fill({"max.interstitial", "max.rewarded"}, false);
    AdsManager::RemoteAdsOn = true;
    // True means that a finished load is kept for later. With false the first load would open at
    // once and occupy the card before the hold is tested.
    AppOpenAdManager::isFirstShow = true;
    scene.Warm();
    scene.launcher->LoadAppOpen();
    scene.w.Seconds(1.0);
    // An advert has to be ready here, otherwise the empty card below would say nothing about the
    // hold.
    ASSERT_TRUE(AppOpenAdManager::Instance()->IsAdAvailable());
    scene.ads->HoldAppOpen(true);
    scene.ComeBack();
    EXPECT_FALSE(scene.card().Showing());
    scene.ads->HoldAppOpen(false);
    // No time passes after the refused return, so the same loaded advert must still be there:
    // being held back does not use it up.
    scene.ComeBack();
    EXPECT_TRUE(scene.card().Showing());
}

TEST(AdmobAppOpen, TheFirstLoadOfARunShowsAtOnceUntilTheSplashSaysOtherwise) {
    for (bool splashDone : {false, true}) {
        SCOPED_TRACE(splashDone ? "after the splash" : "during the splash");
        AppOpenScene scene;
        scene.Fill({"max.interstitial", "max.rewarded"}, false);
        AdsManager::RemoteAdsOn = true;
        // While this flag is false the first finished load goes straight to the card and raises
        // the flag. Once it is true a load only waits to be offered.
        AppOpenAdManager::isFirstShow = splashDone;
        scene.Warm();
        scene.launcher->LoadAppOpen();
        scene.w.Seconds(1.0);
        // The manager reports an advert as available in both rows, even in the one where that
        // advert is already on the card.
        EXPECT_TRUE(AppOpenAdManager::Instance()->IsAdAvailable());
        EXPECT_EQ(scene.card().Showing(), !splashDone);
        EXPECT_TRUE(AppOpenAdManager::isFirstShow);
        // In the first row the card is already taken by the advert that opened by itself, so the
        // check of a later return applies only to the second row.
        if (!splashDone) continue;
        scene.ComeBack();
        ASSERT_TRUE(scene.card().Showing());
        EXPECT_THAT(scene.card().networkLabel->text, HasSubstr("Google AdMob"));
    }
}

TEST(AdmobAppOpen, ViewsComeBackAfterItAndEachImpressionIsReportedOnce) {
    AppOpenScene scene;
    AdsManager::RemoteAdsOn = true;
    AppOpenAdManager::isFirstShow = true;
    scene.Warm();
    // The banner is up before the app-open advert, so there is a view to hide and to bring back.
    scene.ads->ShowBanner();
    scene.launcher->LoadAppOpen();
    scene.w.Seconds(1.0);
    AppOpenAdManager& manager = *AppOpenAdManager::Instance();
    manager.ShowAdIfAvailable();
    manager.ShowAdIfAvailable();  // a second offer while it is up changes nothing
    scene.w.Frames(2);
    EXPECT_TRUE(manager.isShowingAd);
    EXPECT_FALSE(scene.max().AdViewShown(AdsFixture::kBanner));
    scene.ClearEvents();
    scene.card().Close();
    // AdMob raises its notices off the main thread, so frames have to run before the manager's
    // flag and the banner reflect the close.
    scene.w.Frames(2);
    EXPECT_FALSE(manager.isShowingAd);
    EXPECT_TRUE(scene.max().AdViewShown(AdsFixture::kBanner));
    scene.w.Seconds(1.0);
    EXPECT_TRUE(manager.IsAdAvailable()) << "the next one is loaded";
}

TEST(AdmobBanner, ItIsRequestedWhenItsScreenShowsAndPaysOnceWhenFirstShown) {
    AdsFixture ads;
    ads.Warm();
    engine::GameObject& screen = Screen(ads, "menu");
    auto& banner = screen.AddComponent<AdMob_BannerHandler>();
    // The id is set while the screen is still inactive, because activating the screen is what
    // sends the request.
    banner.bannerID = "ca-app-pub-1000000000000001/2000000004";
    screen.SetActive(true);
    ads.w.Frames(1);
    // One frame is enough to send the request but not to answer it.
    EXPECT_FALSE(banner.isBannerAvailable());
    ads.w.Seconds(1.0);
    ASSERT_TRUE(banner.isBannerAvailable());
    ads.ClearEvents();
    banner.bannerShow();
    ads.w.Frames(2);
    EXPECT_TRUE(banner.CalledFromShow);
    EXPECT_TRUE(banner.bannerView->Visible());
    // Hiding and showing the same banner again must not produce a second payment.
    banner.bannerHide();
    banner.bannerShow();
    ads.w.Frames(2);
    int revenue = 0;
    // The comparison yields 0 or 1, so the sum counts the matching events. One payment over two
    // shows gives 1.
    for (const std::string& event : ads.Events()) revenue += event == "appmetrica:ad_revenue";
    EXPECT_EQ(revenue, 1);
    banner.DestroyBanner();
    EXPECT_FALSE(banner.isBannerAvailable());
}

TEST(AdmobBanner, ARequestTheNetworkRefusesLeavesNoBannerAndWarnsGameAnalytics) {
    AdsFixture ads;
    ads.Warm();
    ads.ClearEvents();
    auto& banner = Screen(ads, "menu").AddComponent<AdMob_BannerHandler>();
    banner.gameObject().SetActive(true);  // no ad unit id
    ads.w.Seconds(1.0);
    EXPECT_EQ(banner.bannerView, nullptr);
    banner.bannerShow();
    banner.DestroyBanner();
    const std::vector<EventRecord>& records = AnalyticsServices::Instance->eventLog().records();
    // One record comes from activating the screen and one from DestroyBanner. The bannerShow call
    // between them finds no view and records nothing.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].event, "error");
    EXPECT_EQ(records[0].params["severity"], "Warning");
    EXPECT_EQ(records[0].params["text"], "Admob Request Error 1A banner view needs an ad unit id.");
    EXPECT_EQ(records[1].params, records[0].params) << "DestroyBanner requests a new banner";
}

// The stand-alone rewarded interstitial pays when its advert is dismissed, watched or not, and
// only once.
TEST(AdmobRewardedInterstitial, PaysOnceOnDismissal) {
    AdsFixture ads;
    auto& handler = ads.w.world.CreateObject("riad").AddComponent<AdMob_RewardedInderstitialHandler>();
    // Set after the component is added but before Warm, during which the advert loads.
    handler.rewardAdUnitId = "ca-app-pub-1000000000000001/2000000005";
    ads.Warm();
    ASSERT_TRUE(handler.isLoaded);
    ASSERT_TRUE(handler.playRewardedVideo());
    EXPECT_TRUE(AdsManager::IsInterstitialAdPresent);
    ads.w.Seconds(1.0);
    EXPECT_EQ(ads.payouts, 0);
    // Finish is not called, so this is an advert closed without being watched to its end, and it
    // still pays.
    ads.card().Close();
    // The dismissal is noticed on AdMob's own thread and needs frames to reach the game.
    ads.w.Frames(3);
    EXPECT_EQ(ads.payouts, 1);
    EXPECT_TRUE(ads.Logged("Rewarded interstitial ad has dismissed presentation."));
    ads.w.Seconds(2.0);
    EXPECT_EQ(ads.payouts, 1);
    EXPECT_FALSE(handler.playRewardedVideo()) << "nothing held: a load starts";
}

TEST(AdmobMediator, TheHandlersStayIdleUntilTheNetworkHasStartedThenWakeASecondApart) {
    AdsFixture ads;
    // Neither handler is awake at 1.0 s. The interstitial one is awake by 1.5 s, while the
    // rewarded one still sleeps at 2.3 s and is awake by 2.7 s, which is about a second behind.
    ads.w.Seconds(1.0);
    EXPECT_FALSE(ads.inter->enabled());
    EXPECT_FALSE(ads.rewarded->enabled());
    ads.w.Seconds(0.5);
    EXPECT_TRUE(ads.inter->enabled());
    EXPECT_FALSE(ads.rewarded->enabled());
    ads.w.Seconds(0.8);
    EXPECT_FALSE(ads.rewarded->enabled());
    ads.w.Seconds(0.4);
    EXPECT_TRUE(ads.rewarded->enabled());
}

// Each AdMob format's paid impression goes to Adjust and AppMetrica, once, with the same value, and
// never to Firebase or ByteBrew.
TEST(AdmobRevenue, EachFormatReportsItsPaidValueToAdjustAndAppMetricaOnly) {
    struct Row {
        const char* name;
        const char* unit;
        const char* appMetricaType;
        // Each format is started by its own call. The function gets only the scene, so handlers
        // that the fixture has no field for are looked up in the world.
        std::function<void(AppOpenScene&)> show;
    };
    const std::vector<Row> rows = {
        {"interstitial", "ca-app-pub-1000000000000001/2000000001", "interstitial",
         [](AppOpenScene& s) { ASSERT_TRUE(s.mediator->ShowInterstitialAdMob(false)); }},
        {"rewarded", "ca-app-pub-1000000000000001/2000000002", "rewarded",
         [](AppOpenScene& s) { ASSERT_TRUE(s.mediator->PlayRewardedVideo()); }},
        {"rewarded interstitial", "ca-app-pub-1000000000000001/2000000005", "rewarded",
         [](AppOpenScene& s) {
             ASSERT_TRUE(
                 s.w.world.FindObjectOfType<AdMob_RewardedInderstitialHandler>()->playRewardedVideo());
         }},
        {"banner", "ca-app-pub-1000000000000001/2000000004", "banner",
         [](AppOpenScene& s) { s.w.world.FindObjectOfType<AdMob_BannerHandler>()->bannerShow(); }},
        {"app-open", "ca-app-pub-1000000000000001/2000000003", "other",
         [](AppOpenScene&) {
             AdsManager::RemoteAdsOn = true;
             AppOpenAdManager::Instance()->ShowAdIfAvailable();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AppOpenScene ads;
        // With only the two AdMob slots filled, MAX has no interstitial or rewarded advert to
        // offer in this scene.
        ads.FillOnly({"admob.interstitial", "admob.rewarded"});
        ads.w.world.CreateObject("riad").AddComponent<AdMob_RewardedInderstitialHandler>().rewardAdUnitId =
            "ca-app-pub-1000000000000001/2000000005";
        ads.w.world.CreateObject("banner").AddComponent<AdMob_BannerHandler>().bannerID =
            "ca-app-pub-1000000000000001/2000000004";
        ads.Warm();
        ads.launcher->LoadAppOpen();
        ads.w.Seconds(1.0);
        ads.card().Close();  // the run's first app-open advert shows as soon as it has loaded
        ads.w.Seconds(1.0);
        // Clears the impression of that first app-open advert, which would otherwise be counted
        // along with the one under test.
        ads.ClearEvents();

        row.show(ads);
        ads.w.Seconds(1.0);
        std::vector<EventRecord> revenue;
        // Anything sent to ByteBrew is collected whatever its event name, and so is an impression
        // sent to Firebase. A report to either service would push the count above two.
        for (const EventRecord& record : AnalyticsServices::Instance->eventLog().records()) {
            if (record.event == "ad_impression" || record.event == "ad_revenue" ||
                record.service == "bytebrew")
                revenue.push_back(record);
        }
        ASSERT_EQ(revenue.size(), 2u);
        // A missing revenue field falls back to 0.0, which the next check rejects.
        const double paid = revenue[0].params.value("revenue", 0.0);
        EXPECT_GT(paid, 0.0);
        // A value that came through a float survives the round trip unchanged. A plain double such
        // as 0.1 would not, because its nearest float is about 0.1000000015.
        EXPECT_EQ(paid, static_cast<double>(static_cast<float>(paid))) << "single precision";
        using Json = nlohmann::ordered_json;
        EXPECT_EQ(revenue[0].service, "adjust");
        EXPECT_EQ(revenue[0].params, (Json{{"source", "admob_sdk"}, {"revenue", paid}, {"currency", "USD"}}));
        EXPECT_EQ(revenue[1].service, "appmetrica");
        EXPECT_EQ(revenue[1].params, (Json{{"revenue", paid},
                                           {"currency", "USD"},
                                           {"ad_type", row.appMetricaType},
                                           {"ad_network", "Admob_Native"},
                                           {"ad_unit_id", row.unit}}));
    }
}

}  // namespace
}  // namespace trailbus
