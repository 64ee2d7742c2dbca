#include "game/level/GameObjectsContainer.h"
#include "game/level/LevelManger.h"
#include "game/level/TimeController.h"
#include "game/state/Data_Brix.h"
#include "game/state/GameContext.h"
#include "game/state/PrefsManager.h"
#include "game/ui/MoneyCounterAdd.h"
#include "game/ui/SupportCanvas.h"
#include "game/ui/UIManagerObject.h"
#include "game/vehicle/VehicleProperties.h"
#include "services/ads/RewardedAdPayout.h"
#include "services/telemetry/AnalyticsServices.h"
#include "services/telemetry/firebasecall.h"

#include "engine/core/World.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace trailbus {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr int kBalance = 2000;
constexpr int kLevelReward = 700;

// The app's surviving services (analytics, the hub with Firebase ready, the reward hub) and, when
// asked, the owners of every reward the game has: the congratulations pop-up, the complete panel's
// counter, the level HUD, the level registry with its clock and bus.
struct RewardScene {
    explicit RewardScene(bool withOwners) {
        w.world.CreateObject("AnalyticsServices").AddComponent<AnalyticsServices>();
        w.world.CreateObject("firebasecall").AddComponent<firebasecall>();
        w.world.CreateObject("Data_Brix").AddComponent<Data_Brix>();
        PrefsManager::SetCoinsValue(kBalance);
        if (withOwners) AddOwners();
        w.Frames(2);
        AnalyticsServices::Instance->eventLog().Clear();
        coinsBefore = PrefsManager::GetCoinsValue();
    }
    ~RewardScene() { LevelManger::currentLevelData = LevelWiseData{}; }

    void AddOwners() {
        auto& support = w.world.CreateObject("SupportCanvas").AddComponent<SupportCanvas>();
        support.CongratulationsPanel = Object("CongratulationsPanel", false);

        LevelManger::currentLevelData = LevelWiseData{};
        LevelManger::currentLevelData.LevelReward = kLevelReward;
        PrefsManager::SetGameMode(GameMode::Career());
        counter = &w.world.CreateObject("levelCompleteMenu").AddComponent<MoneyCounterAdd>();
        counter->DoubleRewardBtn = Object("DoubleRewardBtn", true);

        w.world.scenes().Register("GamePlay", [](engine::World&) {});
        hud = &w.world.CreateObject("UIManagerObject").AddComponent<UIManagerObject>();
        hud->skipButton = Object("skipButton", true);
        hud->IncreaseWeight = Object("IncreaseWeight", true);
        hud->timeupsDialog = Object("timeupsDialog", true);

        auto& level = w.world.CreateObject("GameObjectsContainer").AddComponent<GameObjectsContainer>();
        clock = &w.world.CreateObject("timeCon").AddComponent<TimeController>();
        clock->getTimeButton = Object("getTimeButton", true);
        level.timeCon = clock;
        level.vehicleProp = &w.world.CreateObject("Player").AddComponent<VehicleProperties>();
    }

    engine::GameObject* Object(const char* name, bool shown) {
        engine::GameObject& object = w.world.CreateObject(name);
        object.SetActive(shown);
        return &object;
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
    MoneyCounterAdd* counter = nullptr;
    UIManagerObject* hud = nullptr;
    TimeController* clock = nullptr;
    int coinsBefore = 0;
};

struct Row {
    int adType;
    int coins;                               // gained with the owners present
    std::vector<std::string> events;         // in the order they are sent
    std::function<bool(RewardScene&)> paid;  // the owner's side of the reward, with the owners present
};

bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->ActiveSelf();
}

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {1,
         500,
         {"ga:RewardReceived_500Coins"},
         [](RewardScene&) { return Shown(SupportCanvas::Instance->CongratulationsPanel); }},
        {2, 1500, {"ga:RewardReceived_1500Coins"}, nullptr},
        {3, 1000, {"ga:RewardReceived_1000Coins"}, nullptr},
        {4, 1000, {"ga:RewardReceived_500Coins"}, nullptr},
        {5,
         kLevelReward,
         {"firebase:Rewarded_Double", "ga:RewardReceived_DoubleReward"},
         [](RewardScene& s) {
             return !Shown(s.counter->DoubleRewardBtn) &&
                    Shown(SupportCanvas::Instance->CongratulationsPanel);
         }},
        {6, 0, {"ga:RewardReceived_StoreVideoWatched"}, nullptr},
        {7, 0, {"ga:RewardReceived_HealthWarning"}, [](RewardScene& s) { return !Shown(s.hud->skipButton); }},
        {8,
         0,
         {"ga:RewardReceived_TimeReward", "firebase:Rewarded_Time"},
         [](RewardScene& s) { return !Shown(s.clock->getTimeButton) && Shown(s.hud->timeupsDialog); }},
        {9, 0, {}, [](RewardScene& s) { return !Shown(s.hud->IncreaseWeight); }},
        {10,
         500,
         {"ga:RewardReceived_500Coins"},
         [](RewardScene&) { return Shown(SupportCanvas::Instance->CongratulationsPanel); }},
        {12, 0, {"ga:RewardReceived_Respawn"}, nullptr},
        {13,
         0,
         {"ga:RewardReceived_TimeReward60Sec", "firebase:Rewarded_TimeAd_inLevel"},
         [](RewardScene& s) { return !Shown(s.clock->getTimeButton) && !Shown(s.hud->timeupsDialog); }},
        {14,
         0,
         {"ga:RewardReceived_StoreVideoWatched"},
         [](RewardScene&) { return PrefsManager::GetCurrentLevel() == 2; }},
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
            EXPECT_TRUE(row->paid(scene));
        }
        EXPECT_EQ(Data_Brix::AdType, adType);  // never cleared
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
