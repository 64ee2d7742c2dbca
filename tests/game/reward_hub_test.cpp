#include "game/level/GameObjectsContainer.h"
#include "game/level/LevelManger.h"
#include "game/level/TimeController.h"
#include "game/state/Data_Brix.h"
#include "game/state/GameContext.h"
#include "game/state/PrefsManager.h"
#include "game/state/RewardedAdPanel.h"
#include "game/ui/MoneyCounterAdd.h"
#include "game/ui/SupportCanvas.h"
#include "game/ui/UIManagerObject.h"
#include "game/vehicle/VehicleProperties.h"
#include "services/ads/RewardedAdPayout.h"
#include "services/telemetry/AnalyticsServices.h"
#include "services/telemetry/firebasecall.h"

#include "services/AdsFixture.h"

#include "engine/core/World.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace trailbus {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr int kBalance = 2000;
constexpr int kLevelReward = 700;

// The owners of every reward the game has: the congratulations pop-up, the complete panel's counter,
// the level HUD, the level registry with its clock and bus.
struct RewardOwners {
    explicit RewardOwners(engine::World& world) : world(world) {
        auto& support = world.CreateObject("SupportCanvas").AddComponent<SupportCanvas>();
        support.CongratulationsPanel = Object("CongratulationsPanel", false);

        LevelManger::currentLevelData = LevelWiseData{};
        LevelManger::currentLevelData.LevelReward = kLevelReward;
        PrefsManager::SetGameMode(GameMode::Career());
        counter = &world.CreateObject("levelCompleteMenu").AddComponent<MoneyCounterAdd>();
        counter->DoubleRewardBtn = Object("DoubleRewardBtn", true);

        world.scenes().Register("GamePlay", [](engine::World&) {});
        hud = &world.CreateObject("UIManagerObject").AddComponent<UIManagerObject>();
        hud->skipButton = Object("skipButton", true);
        hud->IncreaseWeight = Object("IncreaseWeight", true);
        hud->timeupsDialog = Object("timeupsDialog", true);

        auto& level = world.CreateObject("GameObjectsContainer").AddComponent<GameObjectsContainer>();
        clock = &world.CreateObject("timeCon").AddComponent<TimeController>();
        clock->getTimeButton = Object("getTimeButton", true);
        level.timeCon = clock;
        level.vehicleProp = &world.CreateObject("Player").AddComponent<VehicleProperties>();
    }
    ~RewardOwners() { LevelManger::currentLevelData = LevelWiseData{}; }

    engine::GameObject* Object(const char* name, bool shown) {
        engine::GameObject& object = world.CreateObject(name);
        object.SetActive(shown);
        return &object;
    }

    engine::World& world;
    MoneyCounterAdd* counter = nullptr;
    UIManagerObject* hud = nullptr;
    TimeController* clock = nullptr;
};

// The app's surviving services (analytics, the hub with Firebase ready, the reward hub) and, when
// asked, the owners of every reward.
struct RewardScene {
    explicit RewardScene(bool withOwners) {
        w.world.CreateObject("AnalyticsServices").AddComponent<AnalyticsServices>();
        w.world.CreateObject("firebasecall").AddComponent<firebasecall>();
        w.world.CreateObject("Data_Brix").AddComponent<Data_Brix>();
        PrefsManager::SetCoinsValue(kBalance);
        if (withOwners) owners.emplace(w.world);
        w.Frames(2);
        AnalyticsServices::Instance->eventLog().Clear();
        coinsBefore = PrefsManager::GetCoinsValue();
    }

    // Each record as "service:name", a GameAnalytics reward by its placement.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const EventRecord& record : AnalyticsServices::Instance->eventLog().records()) {
            if (record.service == "gameanalytics") {
                EXPECT_EQ(record.params["action"], "RewardReceived");
                EXPECT_EQ(record.params["adType"], "RewardedVideo");
                EXPECT_EQ(record.params["sdk"], "Admob");
                events.push_back("ga:" + record.params["placement"].get<std::string>());
            } else {
                events.push_back(record.service + ":" + record.event);
            }
        }
        return events;
    }

    int CoinsGained() const { return PrefsManager::GetCoinsValue() - coinsBefore; }

    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
    std::optional<RewardOwners> owners;
    int coinsBefore = 0;
};

struct Row {
    int adType;
    int coins;                                // gained with the owners present
    std::vector<std::string> events;          // in the order they are sent
    std::function<bool(RewardOwners&)> paid;  // the owner's side of the reward
};

bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->ActiveSelf();
}

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {1,
         500,
         {"ga:RewardReceived_500Coins"},
         [](RewardOwners&) { return Shown(SupportCanvas::Instance->CongratulationsPanel); }},
        {2, 1500, {"ga:RewardReceived_1500Coins"}, nullptr},
        {3, 1000, {"ga:RewardReceived_1000Coins"}, nullptr},
        {4, 1000, {"ga:RewardReceived_500Coins"}, nullptr},
        {5,
         kLevelReward,
         {"firebase:Rewarded_Double", "ga:RewardReceived_DoubleReward"},
         [](RewardOwners& s) {
             return !Shown(s.counter->DoubleRewardBtn) &&
                    Shown(SupportCanvas::Instance->CongratulationsPanel);
         }},
        {6, 0, {"ga:RewardReceived_StoreVideoWatched"}, nullptr},
        {7,
         0,
         {"ga:RewardReceived_HealthWarning"},
         [](RewardOwners& s) { return !Shown(s.hud->skipButton); }},
        {8,
         0,
         {"ga:RewardReceived_TimeReward", "firebase:Rewarded_Time"},
         [](RewardOwners& s) { return !Shown(s.clock->getTimeButton) && Shown(s.hud->timeupsDialog); }},
        {9, 0, {}, [](RewardOwners& s) { return !Shown(s.hud->IncreaseWeight); }},
        {10,
         500,
         {"ga:RewardReceived_500Coins"},
         [](RewardOwners&) { return Shown(SupportCanvas::Instance->CongratulationsPanel); }},
        {12, 0, {"ga:RewardReceived_Respawn"}, nullptr},
        {13,
         0,
         {"ga:RewardReceived_TimeReward60Sec", "firebase:Rewarded_TimeAd_inLevel"},
         [](RewardOwners& s) { return !Shown(s.clock->getTimeButton) && !Shown(s.hud->timeupsDialog); }},
        {14,
         0,
         {"ga:RewardReceived_StoreVideoWatched"},
         [](RewardOwners&) { return PrefsManager::GetCurrentLevel() == 2; }},
        {17, 0, {"ga:RewardReceived_Try"}, nullptr},
        {18, 0, {"ga:RewardReceived_UnlockPlayer"}, nullptr},
        {19, 0, {"ga:RewardReceived_UnlockLevelOnVideo"}, nullptr},
        {20, 0, {"ga:RewardReceived_PlayLevelOnVideo"}, nullptr},
        {21, 0, {"firebase:FreeMode_UnlockedBy_AD", "ga:RewardReceived_UnlockFreeModeOnVideo"}, nullptr},
        {22,
         0,
         {"firebase:ParkingMode_UnlockedBy_AD", "ga:RewardReceived_UnlockParkingModeOnVideo"},
         nullptr},
    };
    return rows;
}

const Row* RowFor(int adType) {
    for (const Row& row : Rows()) {
        if (row.adType == adType) return &row;
    }
    return nullptr;
}

// Every type from below the table to past its end, each granted once through the ad layer's payout
// and once more with nothing pending in between: a grant pays its reward once and sends its events
// once, and a type without a row pays and sends nothing.
TEST(RewardHub, EveryAdTypeGrantsItsRewardAndEventsExactlyOncePerPayout) {
    for (int adType = -1; adType <= 24; ++adType) {
        SCOPED_TRACE("AdType " + std::to_string(adType));
        RewardScene scene(true);
        Data_Brix::AdType = adType;
        RewardedAdPayout::Pay();

        const Row* row = RowFor(adType);
        if (!row) {
            EXPECT_EQ(scene.CoinsGained(), 0);
            EXPECT_THAT(scene.Events(), IsEmpty());
            continue;
        }
        EXPECT_EQ(scene.CoinsGained(), row->coins);
        EXPECT_THAT(scene.Events(), ElementsAreArray(row->events));
        if (row->paid) {
            EXPECT_TRUE(row->paid(*scene.owners));
        }
        EXPECT_EQ(Data_Brix::AdType, adType);  // never cleared
    }
}

// The events of grants alone, as Events() writes them: GameAnalytics rewards and the Firebase events
// of the table's rows, leaving out what the ad layer sends about its adverts.
std::vector<std::string> GrantEvents(const std::vector<EventRecord>& records) {
    std::vector<std::string> grantNames;
    for (const Row& row : Rows()) grantNames.insert(grantNames.end(), row.events.begin(), row.events.end());
    std::vector<std::string> events;
    for (const EventRecord& record : records) {
        std::string event = record.service == "gameanalytics"
                                ? "ga:" + record.params.value("placement", std::string())
                                : record.service + ":" + record.event;
        const bool granted = record.service == "gameanalytics" ? record.params["action"] == "RewardReceived"
                                                               : std::ranges::count(grantNames, event) > 0;
        if (granted) events.push_back(std::move(event));
    }
    return events;
}

// Every reward type requested the way a reward button does, through each network the ad manager
// can end up showing: the advert watched to its end and closed grants the type's row exactly once.
TEST(RewardHub, EveryAdTypeIsGrantedOnceThroughEachNetwork) {
    const std::vector<std::pair<const char*, const char*>> networks = {
        {"MAX rewarded", "max.rewarded"},
        {"MAX interstitial in place of a rewarded advert", "max.interstitial"},
        {"AdMob rewarded", "admob.rewarded"},
        {"AdMob interstitial in place of a rewarded advert", "admob.interstitial"},
    };
    for (const auto& [network, slot] : networks) {
        for (int adType = 0; adType <= 23; ++adType) {
            SCOPED_TRACE(std::string(network) + ", AdType " + std::to_string(adType));
            testing::AdsFixture ads;
            ads.FillOnly({slot});
            GameContext::Scope context{ads.w.world};
            ads.w.world.CreateObject("Data_Brix").AddComponent<Data_Brix>();
            auto& panel = ads.w.world.CreateObject("RewardedAdPanel").AddComponent<RewardedAdPanel>();
            RewardOwners owners(ads.w.world);
            ads.Warm();
            ads.ClearEvents();
            const int coinsBefore = PrefsManager::GetCoinsValue();

            panel.RewardedAd(adType);
            ads.w.Seconds(1.0);
            ASSERT_TRUE(ads.card().Showing());
            ads.card().Finish();
            ads.w.Frames(3);
            ads.card().Close();
            ads.w.Frames(3);

            const Row* row = RowFor(adType);
            const int coins = row ? row->coins : 0;
            const std::vector<std::string> events = row ? row->events : std::vector<std::string>{};
            const std::vector<EventRecord>& records = AnalyticsServices::Instance->eventLog().records();
            EXPECT_EQ(PrefsManager::GetCoinsValue() - coinsBefore, coins);
            EXPECT_THAT(GrantEvents(records), ElementsAreArray(events));
            if (row && row->paid) {
                EXPECT_TRUE(row->paid(owners));
            }
            ads.w.Seconds(3.0);
            EXPECT_EQ(PrefsManager::GetCoinsValue() - coinsBefore, coins) << "paid twice";
            EXPECT_THAT(GrantEvents(records), ElementsAreArray(events)) << "paid twice";
        }
    }
}

// Outside the screens that own them, rewards that need an owner are skipped while coins and events
// still go out: type 8 outside a level changes no clock, type 21 away from the mode screen unlocks
// nothing.
TEST(RewardHub, AMissingOwnerSkipsOnlyThatStepOfTheGrant) {
    for (const Row& row : Rows()) {
        SCOPED_TRACE("AdType " + std::to_string(row.adType));
        RewardScene scene(false);
        Data_Brix::AdType = row.adType;
        Data_Brix::RewardedAdWatched();

        const bool coinsNeedNoOwner = row.adType <= 4 || row.adType == 10;
        EXPECT_EQ(scene.CoinsGained(), coinsNeedNoOwner ? row.coins : 0);
        EXPECT_THAT(scene.Events(), ElementsAreArray(row.events));
        EXPECT_EQ(PrefsManager::FreeModeUnlocked(), 0);
        EXPECT_EQ(PrefsManager::ParkingModeUnlocked(), 0);
    }
}

TEST(RewardHub, TypeFourRaisesTheRewardedUserEventAndNothingElseDoes) {
    RewardScene scene(false);
    int raised = 0;
    Data_Brix::OnRewardedUser.AddListener([&raised] { ++raised; });
    for (int adType : {1, 2, 3, 5, 10, 4}) {
        Data_Brix::AdType = adType;
        Data_Brix::RewardedAdWatched();
    }
    EXPECT_EQ(raised, 1);
    Data_Brix::OnRewardedUser.RemoveAllListeners();
}

// The latest request's type is the one paid, and a payout before any request pays nothing.
TEST(RewardHub, EachPayoutUsesTheTypeOfTheLatestRequest) {
    RewardScene scene(false);
    RewardedAdPayout::Pay();
    EXPECT_EQ(scene.CoinsGained(), 0);
    Data_Brix::AdType = 2;
    Data_Brix::AdType = 3;
    RewardedAdPayout::Pay();
    EXPECT_EQ(scene.CoinsGained(), 1000);
}

// The hub that connected the payouts keeps them; destroying it disconnects them and forgets the
// pending type, so that a later world starts clean.
TEST(RewardHub, OnlyAPresentHubHearsThePayouts) {
    RewardScene scene(false);
    auto& second = scene.w.world.CreateObject("Data_Brix").AddComponent<Data_Brix>();
    scene.w.Frames(1);
    scene.w.world.Destroy(second.gameObject());
    scene.w.Frames(1);
    ASSERT_TRUE(RewardedAdPayout::Connected());

    Data_Brix::AdType = 3;
    scene.w.world.Destroy(*scene.w.world.Find("Data_Brix"));
    scene.w.Frames(1);
    EXPECT_FALSE(RewardedAdPayout::Connected());
    EXPECT_EQ(Data_Brix::AdType, 0);
    RewardedAdPayout::Pay();
    EXPECT_EQ(scene.CoinsGained(), 0);
}

}  // namespace
}  // namespace trailbus
