/*
 * Drives the achievements panel through its public claim methods and reads back what the player
 * would see: the badge, the coin text and the look of the seven rows. A scene writes the progress
 * into the preferences first, then builds a hidden panel, so the first refresh happens in Open and
 * already finds that progress. Claims go through L1_Claim to L7_Claim and are checked against the
 * coin balance, the stored claim keys and the pop-up. Closing and reopening the panel is how the
 * tests force another refresh.
 */
#include "game/menu/Achivements.h"
#include "game/state/GameContext.h"
#include "game/state/PrefsManager.h"
#include "game/ui/SupportCanvas.h"

#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace trailbus {
namespace {

// Starting balance, different from zero so that a claim that overwrote the coins instead of adding
// to them would show.
constexpr int kBalance = 1000;

// The achievements panel with its seven claim buttons and ticks (all hidden, as the scene gives
// them), its badge and coin text, and the congratulations pop-up, on the progress given. The panel
// is refreshed as it is shown by Open.
struct AchievementsScene {
    // The progress must be stored before Open, because the panel works out its rows when it is
    // refreshed. A bus listed in busesOwned gets player state 1, which the tests treat as owned.
    AchievementsScene(int unlocked, std::initializer_list<int> busesOwned) {
        PrefsManager::SetCoinsValue(kBalance);
        PrefsManager::SetLevelLocking(unlocked);
        for (int bus : busesOwned) PrefsManager::SetPlayerState(bus, 1);
        auto& popUp = w.world.CreateObject("SupportCanvas").AddComponent<SupportCanvas>();
        popUp.CongratulationsPanel = Hidden("CongratulationsPanel");

        engine::GameObject& panel = w.world.CreateObject("Achivements");
        // Hidden before the component is added, so nothing is refreshed until Open, when the
        // badge, buttons and ticks are all wired.
        panel.SetActive(false);
        achievements = &panel.AddComponent<Achivements>();
        achievements->TotalAmounts = &w.world.CreateObject("TotalAmounts").AddComponent<engine::Text>();
        engine::GameObject* badge = Hidden("AvaliableClaim");
        // The number sits under the badge object, so hiding the badge hides its count too.
        badgeText = &w.world.CreateObject("Count", badge).AddComponent<engine::Text>();
        achievements->AvaliableClaim = badge;
        for (int i = 0; i < Achivements::kCount; ++i) {
            achievements->Claim[i] = Hidden("Claim");
            achievements->Tick[i] = Hidden("Tick");
        }
    }

    engine::GameObject* Hidden(const char* name) {
        engine::GameObject& object = w.world.CreateObject(name);
        object.SetActive(false);
        return &object;
    }

    // Showing the panel and running one frame gives the refresh the time to finish before anything
    // is read.
    void Open() {
        achievements->gameObject().SetActive(true);
        w.Frames(1);
    }
    void Close() { achievements->gameObject().SetActive(false); }

    // The badge as the player sees it: its number, or "hidden".
    std::string Badge() const {
        // Visibility is judged first, so a stale number left in a hidden badge cannot pass for a
        // shown one.
        return achievements->AvaliableClaim->ActiveSelf() ? badgeText->text : "hidden";
    }
    // Per achievement: "C" a claim button, "T" a tick, "-" neither.
    std::string Looks() const {
        std::string looks;
        for (int i = 0; i < Achivements::kCount; ++i) {
            const bool claim = achievements->Claim[i]->ActiveSelf();
            const bool tick = achievements->Tick[i]->ActiveSelf();
            // A claim button and a tick shown together give "?", which no expected string
            // contains, so that mix fails any comparison.
            looks += claim && tick ? '?' : claim ? 'C' : tick ? 'T' : '-';
        }
        return looks;
    }

    // The world comes before the context that is built on it; members are destroyed in reverse
    // order, so the context scope ends while the world still exists.
    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
    Achivements* achievements = nullptr;
    engine::Text* badgeText = nullptr;
};

TEST(AchievementsTest, LevelSixAndBusOneMakeTwoToClaim) {
    AchievementsScene scene(6, {1});
    scene.Open();
    EXPECT_EQ(scene.Badge(), "2");
    // Position in the string is the achievement number less one: C at 0 and 2 means that
    // achievements 1 and 3 can be claimed.
    EXPECT_EQ(scene.Looks(), "C-C----");
    EXPECT_EQ(scene.achievements->TotalAmounts->text, "1000");
}

TEST(AchievementsTest, AClaimPaysTicksStoresAndLowersTheBadgeUntilItHides) {
    AchievementsScene scene(6, {1});
    scene.Open();
    scene.achievements->L1_Claim();
    EXPECT_EQ(PrefsManager::GetCoinsValue(), kBalance + 200);
    EXPECT_EQ(scene.achievements->TotalAmounts->text, "1200");
    EXPECT_EQ(scene.w.world.prefs().GetInt("claim1"), 1);
    EXPECT_EQ(scene.Looks(), "T-C----");
    EXPECT_EQ(scene.Badge(), "1");
    EXPECT_TRUE(SupportCanvas::Instance->CongratulationsPanel->ActiveSelf());

    scene.achievements->L3_Claim();
    // Both claims together: 200 for the first and 500 for the third make 700 above the starting
    // balance.
    EXPECT_EQ(PrefsManager::GetCoinsValue(), kBalance + 700);
    EXPECT_EQ(scene.Badge(), "hidden");
    EXPECT_EQ(scene.Looks(), "T-T----");
}

TEST(AchievementsTest, EachPaysItsOwnAmountOnceOnly) {
    // Level 20 with buses 1 and 3 reaches all seven conditions at once, which the badge confirms
    // before any claim.
    AchievementsScene scene(20, {1, 3});
    scene.Open();
    EXPECT_EQ(scene.Badge(), "7");
    // Kept in the same order as pays, since one index picks both the method and its amount.
    void (Achivements::*claims[])() = {&Achivements::L1_Claim, &Achivements::L2_Claim, &Achivements::L3_Claim,
                                       &Achivements::L4_Claim, &Achivements::L5_Claim, &Achivements::L6_Claim,
                                       &Achivements::L7_Claim};
    const int pays[] = {200, 300, 500, 1000, 500, 2000, 2000};
    for (int i = 0; i < Achivements::kCount; ++i) {
        // The balance is read once before two claims in a row. For achievement 1 the difference
        // must be 200; a second payment would make it 400.
        const int before = PrefsManager::GetCoinsValue();
        (scene.achievements->*claims[i])();
        (scene.achievements->*claims[i])();
        EXPECT_EQ(PrefsManager::GetCoinsValue() - before, pays[i]) << "achievement " << i + 1;
    }
    EXPECT_EQ(scene.Looks(), "TTTTTTT");
    EXPECT_EQ(scene.Badge(), "hidden");
}

TEST(AchievementsTest, AnAchievementNotReachedPaysNothing) {
    // Level 6 is too low for achievement 2, and with no bus owned achievement 3 is not reached
    // either.
    AchievementsScene scene(6, {});
    scene.Open();
    scene.achievements->L2_Claim();
    scene.achievements->L3_Claim();
    EXPECT_EQ(PrefsManager::GetCoinsValue(), kBalance);
    // Checks that the key is absent, which is stricter than reading 0: a refused claim must not
    // write to the store at all.
    EXPECT_FALSE(scene.w.world.prefs().HasKey("claim2"));
}

TEST(AchievementsTest, EveryRefreshCountsWhatIsReachedAndUnclaimedNeverTwiceAndNeverBelowZero) {
    AchievementsScene scene(6, {1});
    scene.Open();
    scene.Close();
    // A second refresh of the same progress must give 2 again; a count added to the earlier one
    // would show 4.
    scene.Open();
    EXPECT_EQ(scene.Badge(), "2");

    scene.achievements->L1_Claim();
    scene.Close();
    scene.Open();
    EXPECT_EQ(scene.Badge(), "1");
    EXPECT_EQ(scene.achievements->ClaimNumber, 1);

    // Reached between two refreshes, as after a level: counted at the next one.
    PrefsManager::SetLevelLocking(7);
    scene.Close();
    scene.Open();
    // Achievement 3 was still open and level 7 adds achievement 2, so the badge goes from 1 to 2.
    EXPECT_EQ(scene.Badge(), "2");
    scene.achievements->L2_Claim();
    scene.achievements->L3_Claim();
    // Refreshes with nothing left to claim must leave the number at 0, neither bringing back paid
    // rows nor going negative.
    for (int refresh = 0; refresh < 3; ++refresh) {
        scene.Close();
        scene.Open();
        EXPECT_EQ(scene.achievements->ClaimNumber, 0);
        EXPECT_EQ(scene.Badge(), "hidden");
    }
}

TEST(AchievementsTest, AClaimedAchievementStaysTickedWhenItsConditionNoLongerHolds) {
    AchievementsScene scene(6, {1});
    scene.Open();
    scene.achievements->L3_Claim();
    // Takes the bus away again, so achievement 3 is claimed while its condition is false.
    PrefsManager::SetPlayerState(1, 0);
    scene.Close();
    scene.Open();
    // The stored claim decides the tick, not the condition. The badge counts achievement 1 alone,
    // the one that is both reached and unclaimed.
    EXPECT_EQ(scene.Looks(), "C-T----");
    EXPECT_EQ(scene.Badge(), "1");
}

}  // namespace
}  // namespace trailbus
