/*
 * Pins the saved-settings accessors to the raw store beneath them: the key behind an accessor, the
 * value an absent key reads as, and the limits of the coin balance. The accessors are static and
 * reach their store through the world that a GameContext::Scope has bound, so the fixture binds a
 * fresh test world and the checks compare accessor results with direct reads of its prefs. The
 * last tests do without the fixture to cover the state with no world bound and the nesting of two
 * scopes.
 */
#include "game/state/GameContext.h"
#include "game/state/PrefsManager.h"

#include "engine/core/Assert.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>

namespace trailbus {
namespace {

class PrefsManagerTest : public ::testing::Test {
protected:
    // Declared before the scope: the world must exist when it is bound and must outlive the
    // binding, as members are destroyed in reverse order.
    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
};

struct IntKey {
    const char* key;
    // Some accessors, such as IsTrial, share one overloaded name for reading and writing; the two
    // pointer types pick the overload.
    int (*get)();
    void (*set)(int);
    int freshValue;
};

// Every int key with its literal and the value a fresh install reads.
const IntKey kIntKeys[] = {
    {"LEVEL", &PrefsManager::GetCurrentLevel, &PrefsManager::SetCurrentLevel, 1},
    {"selectMode", &PrefsManager::GetLevelMode, &PrefsManager::SetLevelMode, 1},
    {"UNLOCKLEVEL", &PrefsManager::GetLevelLocking, &PrefsManager::SetLevelLocking, 1},
    {"UNLOCKLEVELSNOW", &PrefsManager::GetSnowLevelLocking, &PrefsManager::SetSnowLevelLocking, 1},
    {"COINSEARNED", &PrefsManager::GetCoinsValue, &PrefsManager::SetCoinsValue, 0},
    {"SELECTEDPlayer", &PrefsManager::GetSelectedPlayerValue, &PrefsManager::SetSelectedPlayerValue, 0},
    {"UnlockLastjeep", &PrefsManager::GetLastJeepUnlock, &PrefsManager::SetLastJeepUnlock, 0},
    {"TryAnimal", &PrefsManager::GetTryAnimal, &PrefsManager::SetTryAnimal, 0},
    {"TryAnimalNo", &PrefsManager::GetTryAnimalNo, &PrefsManager::SetTryAnimalNo, 0},
    {"isTrial", &PrefsManager::IsTrial, &PrefsManager::IsTrial, 0},
    {"parkingModeUnlocked", &PrefsManager::ParkingModeUnlocked, &PrefsManager::ParkingModeUnlocked, 0},
    {"freeModeUnlocked", &PrefsManager::FreeModeUnlocked, &PrefsManager::FreeModeUnlocked, 0},
    {"Coinmode", &PrefsManager::GetCoinMode, &PrefsManager::SetCoinMode, 0},
    {"Controls", &PrefsManager::GetControlls, &PrefsManager::SetControlls, 0},
    {"Quality", &PrefsManager::GetGameQuality, &PrefsManager::SetGameQuality, 6},
    {"isHighEnd", &PrefsManager::IsHighEnd, &PrefsManager::IsHighEnd, 0},
    {"policy", &PrefsManager::GetPrivacyPolicy, &PrefsManager::SetPrivacyPolicy, 0},
    {"FromSplash", &PrefsManager::GetComeFromSplash, &PrefsManager::SetComeFromSplash, 0},
    {"FirstTimeGame", &PrefsManager::GetFirstTimeGame, &PrefsManager::SetFirstTimeGame, 0},
    {"TutorialShow", &PrefsManager::GetTutorial, &PrefsManager::SetTutorial, 0},
    {"ToMode", &PrefsManager::ToMode, &PrefsManager::ToMode, 0},
    {"FirstAdDelay", &PrefsManager::GetFirstAdDelay, &PrefsManager::SetFirstAdDelay, 0},
    {"rateUs", &PrefsManager::GetRateUs, &PrefsManager::SetRateUs, 0},
};

TEST_F(PrefsManagerTest, FreshInstallReadsDefaultsAndCreatesNoKeys) {
    for (const IntKey& entry : kIntKeys) {
        SCOPED_TRACE(entry.key);
        EXPECT_EQ(entry.get(), entry.freshValue);
    }
    EXPECT_EQ(PrefsManager::GetGameMode(), GameMode::Free());
    EXPECT_FLOAT_EQ(PrefsManager::GetSound(), 1.0f);
    EXPECT_EQ(PrefsManager::GetPlayerState(0), 0);
    // Reading must not write the default back, so the store is still empty after all these
    // getters.
    EXPECT_TRUE(w.prefs->Entries().empty());
}

// Keys are crossed both ways: 41 goes in raw and must come out of the getter, then 42 goes in
// through the setter and must be found raw. A getter and setter agreeing on a wrong key would pass
// a plain round trip, but not this.
TEST_F(PrefsManagerTest, EachOperationUsesItsOwnKeyLiteral) {
    for (const IntKey& entry : kIntKeys) {
        SCOPED_TRACE(entry.key);
        w.prefs->SetInt(entry.key, 41);
        EXPECT_EQ(entry.get(), 41);
        entry.set(42);
        EXPECT_EQ(w.prefs->GetInt(entry.key, -1), 42);
    }
    // Each setter wrote exactly its own key.
    EXPECT_EQ(w.prefs->Entries().size(), std::size(kIntKeys));

    PrefsManager::SetGameMode(GameMode::Career());
    EXPECT_EQ(w.prefs->GetString("Mode"), "challange");
    PrefsManager::SetSound(0.25f);
    EXPECT_FLOAT_EQ(w.prefs->GetFloat("sounds", -1.0f), 0.25f);
}

TEST_F(PrefsManagerTest, SetPlayerStateAlsoRecordsTheLastUnlockedBus) {
    PrefsManager::SetPlayerState(3, 1);
    EXPECT_EQ(w.prefs->GetInt("player3", -1), 1);
    EXPECT_EQ(PrefsManager::GetLastJeepUnlock(), 3);

    // Recorded whatever the value, and the index is written in plain decimal.
    PrefsManager::SetPlayerState(12, 0);
    // An absent key also reads as 0, so presence is checked instead of the value.
    EXPECT_TRUE(w.prefs->HasKey("player12"));
    EXPECT_EQ(PrefsManager::GetLastJeepUnlock(), 12);
    EXPECT_EQ(PrefsManager::GetPlayerState(3), 1);
}

// AddCoinsValue clamps the sum to 0..INT_MAX: INT_MAX - 100 plus 7000 would pass the limit by 6900
// and gives INT_MAX, while 100 minus 500 would be -400 and gives 0.
TEST_F(PrefsManagerTest, CoinGrantsStopAtTheIntLimitAndNeverLeaveANegativeBalance) {
    const struct {
        int balance, coins, after;
    } cases[] = {
        {500, 7000, 7500},
        {INT_MAX - 100, 7000, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        // A balance that wrapped round before this was mended comes back to 0 with the next grant.
        {-2147483096, 7000, 0},
        {100, -500, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.coins));
        PrefsManager::SetCoinsValue(c.balance);
        PrefsManager::AddCoinsValue(c.coins);
        EXPECT_EQ(PrefsManager::GetCoinsValue(), c.after);
    }
}

TEST(PrefsManagerUnbound, ReadsGiveDefaultsAndWritesAreProgrammerErrors) {
    // With a world still bound the reads below would prove nothing, so the test stops here.
    ASSERT_EQ(GameContext::world(), nullptr);
    EXPECT_EQ(PrefsManager::GetCurrentLevel(), 1);
    EXPECT_EQ(PrefsManager::GetGameMode(), GameMode::Free());
    EXPECT_FLOAT_EQ(PrefsManager::GetSound(), 1.0f);

    // A throwing handler lets EXPECT_THROW observe the assertion. EXPECT_THROW does not end the
    // test when it fails, so the restore below is still reached.
    engine::AssertHandler previous = engine::SetAssertHandler(
        [](std::string_view message, const char*, int) { throw std::logic_error(std::string(message)); });
    EXPECT_THROW(PrefsManager::SetCoinsValue(5), std::logic_error);
    EXPECT_THROW(PrefsManager::SetGameMode(GameMode::Parking()), std::logic_error);
    engine::SetAssertHandler(std::move(previous));
}

TEST(GameContextScope, RestoresTheOuterWorldWhenItEnds) {
    engine::testing::TestWorld outer;
    engine::testing::TestWorld inner;
    GameContext::Scope outerScope(outer.world);
    {
        // Level 7 goes to the inner store while this scope lives; leaving the block binds the
        // outer world again rather than none.
        GameContext::Scope innerScope(inner.world);
        PrefsManager::SetCurrentLevel(7);
    }
    EXPECT_EQ(GameContext::world(), &outer.world);
    EXPECT_EQ(inner.prefs->GetInt("LEVEL"), 7);
    EXPECT_FALSE(outer.prefs->HasKey("LEVEL"));
}

}  // namespace
}  // namespace trailbus
