/*
 * Checks what a screen's reward request leaves behind: the stored reward type, the Firebase event,
 * the ad manager's answer and the store page that opens. RequestScene starts the analytics
 * services, optionally adds an ad manager and empties the event log, after which the tests call
 * the panel directly and read the results from the log, the device and Data_Brix.
 */
#include "game/state/Data_Brix.h"
#include "game/state/GameContext.h"
#include "game/state/RewardedAdPanel.h"
#include "services/ads/AdsManager.h"
#include "services/telemetry/AnalyticsServices.h"
#include "services/telemetry/firebasecall.h"

#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trailbus {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A screen's reward requests with the analytics hub ready and, when asked, the ad manager.
struct RequestScene {
    explicit RequestScene(bool withAdManager) {
        w.world.CreateObject("AnalyticsServices").AddComponent<AnalyticsServices>();
        w.world.CreateObject("firebasecall").AddComponent<firebasecall>();
        if (withAdManager) w.world.CreateObject("AdsManager").AddComponent<AdsManager>();
        panel = &w.world.CreateObject("RewardedAdPanel").AddComponent<RewardedAdPanel>();
        // These frames let the services start; only then is the log cleared, so that start-up
        // events are not taken for those of a request.
        w.Frames(2);
        AnalyticsServices::Instance->eventLog().Clear();
    }
    // AdType is static and would otherwise carry the last requested type into the next test.
    ~RequestScene() { Data_Brix::AdType = 0; }

    // Reading uses up the log: it is emptied after the names are copied, records of other services
    // included, so each call returns only what was sent since the one before.
    std::vector<std::string> FirebaseEvents() const {
        std::vector<std::string> names;
        for (const EventRecord& r : AnalyticsServices::Instance->eventLog().records()) {
            if (r.service == "firebase") names.push_back(r.event);
        }
        AnalyticsServices::Instance->eventLog().Clear();
        return names;
    }

    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
    RewardedAdPanel* panel = nullptr;
};

TEST(RewardedAdPanel, ARequestStoresItsRewardTypeAndReportsTheTypesThatHaveARequestEvent) {
    const struct {
        int adType;
        const char* event;  // null: the request sends none
    } cases[] = {
        {1, "Rewarded_Requested_500_Coins"},
        {5, "Rewarded_Requested_2xReward"},
        {8, "Rewarded_Requested_TimeReward"},
        {13, "Rewarded_Requested_TimeReward60Sec"},
        {17, "Rewarded_Requested_BusTry"},
        {18, "Rewarded_Requested_BusUnlockedOnVideo"},
        {19, "Rewarded_Requested_LevelTryOnVideo"},
        {20, "Rewarded_Requested_LevelPlayOnVideo"},
        {7, nullptr},
        {12, nullptr},
        {14, nullptr},
    };
    // All rows share this scene, so both branches below must read the events; a skipped read would
    // leave them for the next row.
    RequestScene s(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adType);
        s.panel->RewardedAd(c.adType);
        EXPECT_EQ(Data_Brix::AdType, c.adType);
        if (c.event) {
            EXPECT_THAT(s.FirebaseEvents(), ElementsAre(c.event));
        } else {
            EXPECT_THAT(s.FirebaseEvents(), IsEmpty());
        }
    }
}

// The toast shows that the request reached the manager, and the type is stored even though no
// advert could be shown.
TEST(RewardedAdPanel, TheAdManagerIsAskedWhenThereIsOne) {
    RequestScene s(true);
    s.panel->RewardedAd(5);
    EXPECT_EQ(Data_Brix::AdType, 5);
    // With no network loaded the manager answers the request itself.
    EXPECT_THAT(s.w.world.device().toasts(), ElementsAre("No AD Available, Check Your Internet."));
}

TEST(RewardedAdPanel, BackHidesThePanelAndRateUsOpensTheStorePageWhenOneIsSet) {
    RequestScene s(false);
    // Called before a page address is set, so nothing may open; the second call must then open
    // exactly one page.
    s.panel->RateUs();
    EXPECT_THAT(s.w.world.device().openedUrls(), IsEmpty());
    s.panel->storePageUrl = "https://store.example/trailbus";
    s.panel->RateUs();
    EXPECT_THAT(s.w.world.device().openedUrls(), ElementsAre("https://store.example/trailbus"));

    s.panel->Back();
    EXPECT_FALSE(s.panel->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace trailbus
