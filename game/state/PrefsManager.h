#pragma once

#include "game/state/GameMode.h"

#include <string>

namespace trailbus {

// The progress store's keys: one getter and one setter per key, each fixing the key's literal, its
// type and the value a read returns when the key was never written. Works on the store of the world
// bound to GameContext; with none bound, reads give the defaults and a write is a programmer error.
class PrefsManager {
public:
    static int GetCurrentLevel();  // "LEVEL", 1-based within the current mode
    static void SetCurrentLevel(int level);
    static GameMode GetGameMode();  // "Mode", "free" when never written
    static void SetGameMode(const GameMode& mode);
    static int GetLevelMode();  // "selectMode": 0 career list, 1 parking list
    static void SetLevelMode(int mode);
    static int GetLevelLocking();  // "UNLOCKLEVEL": highest unlocked career level
    static void SetLevelLocking(int level);
    static int GetSnowLevelLocking();  // "UNLOCKLEVELSNOW": highest unlocked parking level
    static void SetSnowLevelLocking(int level);
    static int GetCoinsValue();  // "COINSEARNED"
    static void SetCoinsValue(int coinsValue);
    // Every coin grant: adds `coins` to "COINSEARNED" in one step, held at the int maximum; the
    // balance it leaves is never below 0.
    static void AddCoinsValue(int coins);
    static int GetSelectedPlayerValue();  // "SELECTEDPlayer": bus index
    static void SetSelectedPlayerValue(int player);
    static int GetPlayerState(int playerNumber);  // "player" + N: 1 when bus N is owned
    // Also records playerNumber as the most recently unlocked bus, whatever the value.
    static void SetPlayerState(int playerNumber, int value);
    static int GetLastJeepUnlock();  // "UnlockLastjeep"
    static void SetLastJeepUnlock(int player);
    static int GetTryAnimal();  // "TryAnimal": 1 while a paid one-time bus try is pending
    static void SetTryAnimal(int value);
    static int GetTryAnimalNo();  // "TryAnimalNo"
    static void SetTryAnimalNo(int player);
    static int GetCoinMode();  // "Coinmode"
    static void SetCoinMode(int value);
    static int GetControlls();  // "Controls": 0 steering wheel, 1 arrow buttons
    static void SetControlls(int value);
    static float GetSound();  // "sounds": master volume 0..1
    static void SetSound(float volume);
    static int GetGameQuality();  // "Quality": 1 low, 3 medium, 6 high
    static void SetGameQuality(int quality);
    static int GetPrivacyPolicy();  // "policy"
    static void SetPrivacyPolicy(int value);
    static int GetComeFromSplash();  // "FromSplash"
    static void SetComeFromSplash(int value);
    static int GetFirstTimeGame();  // "FirstTimeGame"
    static void SetFirstTimeGame(int value);
    static int GetTutorial();  // "TutorialShow"
    static void SetTutorial(int value);
    static int GetFirstAdDelay();  // "FirstAdDelay"
    static void SetFirstAdDelay(int value);
    static int GetRateUs();  // "rateUs"
    static void SetRateUs(int value);

    // Read-write values: the overload without an argument reads (default 0), the other writes.
    static int IsTrial();  // "isTrial"
    static void IsTrial(int value);
    static int IsHighEnd();  // "isHighEnd"
    static void IsHighEnd(int value);
    static int ToMode();  // "ToMode"
    static void ToMode(int value);
    static int ParkingModeUnlocked();  // "parkingModeUnlocked"
    static void ParkingModeUnlocked(int value);
    static int FreeModeUnlocked();  // "freeModeUnlocked"
    static void FreeModeUnlocked(int value);
};

}  // namespace trailbus
