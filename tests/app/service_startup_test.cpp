#include "app/GameApp.h"
#include "app/ServiceStartup.h"
#include "app/TemporaryFolder.h"
#include "engine/backends/headless/HeadlessLoop.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHitTest.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsMediatorManagerQX.h"
#include "services/ads/AppOpenAdManager.h"
#include "services/ads/network/AdNetworks.h"
#include "services/ads/network/AdvertCard.h"
#include "services/telemetry/firebasecall.h"
#include "support/ShippedContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace app {
namespace {

// The game as the app starts it, with the shipped advert settings and no scene.
struct StartedGame {
    explicit StartedGame(const trailbus::AdSettings& ads = trailbus::testing::ShippedContent()->ads) {
        std::string error;
        folder = TemporaryFolder::Create(error);
        log.AddSink(
            [this](engine::LogLevel level, std::string_view line) {
                lines.emplace_back(line);
                if (level == engine::LogLevel::Error) errors.emplace_back(line);
            },
            true);
        game = std::make_unique<GameApp>(
            log, CommandLine{}, folder->path(), [](engine::SceneManager&) {}, ads);
    }
    ~StartedGame() {
        game.reset();
        for (const std::string& error : errors) ADD_FAILURE() << "unexpected error log: " << error;
    }

    engine::World& world() { return game->world(); }
    void Seconds(double seconds) { engine::HeadlessLoop(world()).RunSeconds(seconds); }

    std::unique_ptr<TemporaryFolder> folder;
    engine::Log log;
    std::vector<std::string> lines;  // every line, also those written while the log is switched off
    std::vector<std::string> errors;
    std::unique_ptr<GameApp> game;
};

TEST(ServiceStartup, TheSurvivingServicesStartWithTheBuildsSettings) {
    StartedGame game;
    game.Seconds(0.1);
    const trailbus::AdSettings& ads = trailbus::testing::ShippedContent()->ads;
    for (const char* name : {"AnalyticsServices", "firebasecall", "AdjustCustomEvent", "ByteBrewCustom",
                             "Data_Brix", "AdsIds_Brix", "AdNetworks", "AdsManager", "AdsMediatorManagerQX",
                             "AppOpenAdLauncher", "checkInternet", "ServicePanels"}) {
        EXPECT_NE(game.world().Find(name), nullptr) << name;
    }
    ASSERT_NE(trailbus::AdsManager::Insatance, nullptr);
    EXPECT_EQ(trailbus::AdsManager::Insatance->RewardedAdUnitId, ads.maxRewardedUnitId);
    EXPECT_EQ(trailbus::AdsManager::Insatance->MaxSdkKey, ads.maxSdkKey);
    EXPECT_EQ(trailbus::AdsMediatorManagerQX::instance->RewardedAdId, ads.admobRewardedUnitId);
    EXPECT_EQ(trailbus::AppOpenAdManager::Instance()->ID_ANDROID, ads.admobAppOpenUnitId);
    EXPECT_EQ(trailbus::firebasecall::Instance->IsTesting, ads.isTesting);
    EXPECT_EQ(ServiceStartup::RemoteSource(ads, "/content"), "/content/remote_config.json");
}

// ShowInt with loading shows the panel even when pacing then refuses; its bar runs at the speed the
// ad manager gives it and the panel hides itself once the bar is full.
TEST(ServiceStartup, TheLoadingPanelRunsItsBarAndHidesItself) {
    StartedGame game;
    game.Seconds(0.1);  // before anything has loaded
    trailbus::AdsManager::Insatance->ShowInt(true, false);
    engine::GameObject* loading = trailbus::AdsManager::Insatance->Loading.Get();
    ASSERT_NE(loading, nullptr);
    game.Seconds(4.5);
    EXPECT_TRUE(loading->ActiveSelf());
    game.Seconds(1.0);
    EXPECT_FALSE(loading->ActiveSelf()) << "20 % a second is full after 5 s";
}

// The offline panel, the loading panel and "Advertisement loading..." stand over the banner and the
// medium rectangle: a view that the screen underneath left up is neither drawn over them nor takes
// a click meant for them.
TEST(ServiceStartup, TheServicePanelsStandOverTheAdvertViews) {
    StartedGame game;
    trailbus::AdsManager::RemoteAdsOn = true;
    game.Seconds(1.0);  // MAX has started and made its views
    trailbus::AdsManager::Insatance->ShowBanner();
    trailbus::AdsManager::Insatance->ShowMRecAdBanner();
    game.Seconds(1.0);
    const auto within = [](const engine::GameObject* node, const engine::GameObject& root) {
        for (; node; node = node->parent())
            if (node == &root) return true;
        return false;
    };
    engine::GameObject& panels = *game.world().Find("ServicePanels");
    engine::GameObject& views = *game.world().Find("AdNetworks/AdViewCanvas");
    for (const char* panelName : {"PanelToShow", "Loading", "AdLoadingInst"}) {
        engine::GameObject* panel = panels.Find(panelName);
        ASSERT_NE(panel, nullptr) << panelName;
        panel->SetActive(true);
        for (const char* viewName : {"MaxBanner", "MaxMRec"}) {
            engine::GameObject* view = views.Find(viewName);
            ASSERT_TRUE(view && view->ActiveInHierarchy()) << viewName;
            const glm::vec2 middle = view->GetComponent<engine::RectTransform>()->ScreenRect().center();
            const engine::Graphic* top = engine::UiHitTest::TopmostGraphic(game.world(), middle);
            EXPECT_TRUE(top && within(&top->gameObject(), *panel))
                << viewName << " over " << panelName << ": " << (top ? top->gameObject().name : "nothing");
        }
        panel->SetActive(false);
    }
}

// With the networks' own chatter on, through loads, failed loads, failed and successful shows of
// every format, neither the SDK key nor any ad unit id reaches the log.
TEST(ServiceStartup, TheSdkKeyAndAdUnitIdsNeverReachTheLog) {
    trailbus::AdSettings settings = trailbus::testing::ShippedContent()->ads;
    settings.logs = true;
    StartedGame game(settings);
    trailbus::AdsManager::RemoteAdsOn = true;
    trailbus::AdSimulation& simulation = game.world().FindObjectOfType<trailbus::AdNetworks>()->simulation;
    for (const char* slot : {"max.interstitial", "max.rewarded", "max.appopen", "max.banner", "max.mrec",
                             "admob.interstitial", "admob.rewarded", "admob.appopen", "admob.banner"})
        simulation.FailNext(*trailbus::AdSlot::Parse(slot), trailbus::AdSimulation::Stage::Load);
    game.Seconds(20.0);

    trailbus::AdsManager& ads = *trailbus::AdsManager::Insatance;
    trailbus::AdvertCard& card = game.world().FindObjectOfType<trailbus::AdNetworks>()->card();
    simulation.FailNext(*trailbus::AdSlot::Parse("max.rewarded"), trailbus::AdSimulation::Stage::Display);
    ads.ShowRewardedAd();
    game.Seconds(1.0);
    ads.ShowRewardedAd();  // the MAX interstitial in its place
    game.Seconds(1.0);
    ASSERT_TRUE(card.Showing());
    card.Finish();
    card.Close();
    ads.ShowBanner();
    ads.ShowMRecAdBanner();
    game.Seconds(5.0);

    const trailbus::AdSettings& shipped = trailbus::testing::ShippedContent()->ads;
    ASSERT_TRUE(
        std::ranges::any_of(game.lines, [](const std::string& line) { return line.starts_with("[MAX]"); }));
    for (const std::string& id :
         {shipped.maxSdkKey, shipped.maxInterstitialUnitId, shipped.maxRewardedUnitId,
          shipped.maxAppOpenUnitId, shipped.admobInterstitialUnitId, shipped.admobRewardedUnitId,
          shipped.admobRewardedInterstitialUnitId, shipped.admobBannerUnitId, shipped.admobAppOpenUnitId}) {
        for (const std::string& line : game.lines) EXPECT_EQ(line.find(id), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace app
