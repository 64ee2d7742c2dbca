#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "services/ads/AdsManager.h"
#include "services/ads/RewardedAdPayout.h"
#include "services/telemetry/AnalyticsServices.h"
#include "services/telemetry/firebasecall.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trailbus {
namespace {

using ::testing::ElementsAre;

// The ad manager with the analytics services and the hub, as the app starts them, and a payout
// counter in place of the reward hub.
struct AdsScene {
    AdsScene() {
        w.world.CreateObject("AnalyticsServices").AddComponent<AnalyticsServices>();
        w.world.CreateObject("firebasecall").AddComponent<firebasecall>();
        ads = &w.world.CreateObject("AdsManager").AddComponent<AdsManager>();
        RewardedAdPayout::Connect([this] { ++payouts; });
        w.Frames(2);
        AnalyticsServices::Instance->eventLog().Clear();
    }
    ~AdsScene() { RewardedAdPayout::Disconnect(); }

    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const EventRecord& record : AnalyticsServices::Instance->eventLog().records()) {
            std::string event = record.service + ":" + record.event;
            if (record.params.contains("placement"))
                event += ":" + record.params["action"].get<std::string>() + ":" +
                         record.params["placement"].get<std::string>();
            events.push_back(event);
        }
        return events;
    }

    engine::testing::TestWorld w;
    AdsManager* ads = nullptr;
    int payouts = 0;
};

TEST(AdsManagerRewarded, WithNothingToShowThePlayerIsToldAndNothingIsPaid) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        AdsScene scene;
        scene.w.world.device().internetReachability = online
                                                          ? engine::NetworkReachability::ReachableViaCarrier
                                                          : engine::NetworkReachability::NotReachable;
        scene.ads->ShowRewardedAd();
        scene.w.Seconds(1.0);
        EXPECT_THAT(scene.w.world.device().toasts(), ElementsAre("No AD Available, Check Your Internet."));
        EXPECT_THAT(scene.Events(), ElementsAre(online ? "firebase:No_Rewarded_Available_Internet"
                                                       : "firebase:No_Rewarded_Available_No_Internet",
                                                "gameanalytics:ad:FailedShow:Rewarded_Failed"));
        EXPECT_EQ(scene.payouts, 0);
    }
}

TEST(AdsManagerRewarded, ASecondRequestWithinAQuarterSecondIsIgnored) {
    AdsScene scene;
    scene.ads->ShowRewardedAd();
    scene.w.Seconds(0.2);
    scene.ads->ShowRewardedAd();
    EXPECT_EQ(scene.w.world.device().toasts().size(), 1u);
    scene.w.Seconds(0.1);
    scene.ads->ShowRewardedAd();
    EXPECT_EQ(scene.w.world.device().toasts().size(), 2u);
}

}  // namespace
}  // namespace trailbus
