/*
 * Reads and writes the player's progress in the store of the world bound through GameContext.
 * Reads go through Store and give the default when no world is bound, while writes go through
 * WritableStore, which checks for one. Setters store the value as given, without a range check;
 * SetCoinsValue also refreshes the main menu and SetPlayerState also records the last unlock. The
 * key strings are the saved format, so a renamed key no longer finds progress already stored.
 */
#include "game/state/PrefsManager.h"

#include "engine/core/Assert.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "game/menu/ManageMainMenu.h"
#include "game/state/GameContext.h"
#include "game/state/SaturatingAdd.h"

#include <algorithm>
#include <string_view>

namespace trailbus {

namespace {

// Looked up on each call rather than kept, because a GameContext::Scope can change the bound world
// between calls.
engine::PrefsStore* Store() {
    engine::World* world = GameContext::world();
    return world ? &world->prefs() : nullptr;
}

// A read has a default to fall back on, but a write without a world would lose progress, so it is
// checked here instead of being skipped.
engine::PrefsStore& WritableStore() {
    engine::PrefsStore* store = Store();
    TB_CHECK(store != nullptr, "PrefsManager: bind a world with GameContext::Scope before writing progress");
    return *store;
}

int ReadInt(std::string_view key, int defaultValue) {
    engine::PrefsStore* store = Store();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

void WriteInt(std::string_view key, int value) {
    WritableStore().SetInt(key, value);
}

// Gives each player its own key: number 3 is kept under "player3".
std::string PlayerKey(int playerNumber) {
    return "player" + std::to_string(playerNumber);
}

}  // namespace

int PrefsManager::GetCurrentLevel() {
    return ReadInt("LEVEL", 1);
}
void PrefsManager::SetCurrentLevel(int level) {
    WriteInt("LEVEL", level);
}

// An unset mode reads as free, but stored text that the game does not know comes back as an
// Unknown mode, so callers must allow for that kind.
GameMode PrefsManager::GetGameMode() {
    engine::PrefsStore* store = Store();
    return store ? GameMode::FromLiteral(store->GetString("Mode", GameMode::Free().Literal()))
                 : GameMode::Free();
}
// Stores the literal, so an unknown mode that is read and written back keeps its text.
void PrefsManager::SetGameMode(const GameMode& mode) {
    WritableStore().SetString("Mode", mode.Literal());
}

int PrefsManager::GetLevelMode() {
    return ReadInt("selectMode", 1);
}
void PrefsManager::SetLevelMode(int mode) {
    WriteInt("selectMode", mode);
}

int PrefsManager::GetLevelLocking() {
    return ReadInt("UNLOCKLEVEL", 1);
}
void PrefsManager::SetLevelLocking(int level) {
    WriteInt("UNLOCKLEVEL", level);
}

// Kept apart from "UNLOCKLEVEL": unlocking in one leaves the other where it was.
int PrefsManager::GetSnowLevelLocking() {
    return ReadInt("UNLOCKLEVELSNOW", 1);
}
void PrefsManager::SetSnowLevelLocking(int level) {
    WriteInt("UNLOCKLEVELSNOW", level);
}

int PrefsManager::GetCoinsValue() {
    return ReadInt("COINSEARNED", 0);
}
void PrefsManager::SetCoinsValue(int coinsValue) {
    WriteInt("COINSEARNED", coinsValue);
    // Follows the write, so that the menu updates with the new balance already stored; outside the
    // main menu there is nothing to refresh.
    if (ManageMainMenu* menu = ManageMainMenu::instance) menu->UpdateCoins();
}
// The balance never goes below 0 here: 300 coins with -500 added stores 0, not -200. Going through
// SetCoinsValue keeps the menu's figure in step.
void PrefsManager::AddCoinsValue(int coins) {
    SetCoinsValue(std::max(0, SaturatingAdd(GetCoinsValue(), coins)));
}

int PrefsManager::GetSelectedPlayerValue() {
    return ReadInt("SELECTEDPlayer", 0);
}
void PrefsManager::SetSelectedPlayerValue(int player) {
    WriteInt("SELECTEDPlayer", player);
}

int PrefsManager::GetPlayerState(int playerNumber) {
    return ReadInt(PlayerKey(playerNumber), 0);
}
// Any write, whatever its value, also makes this player the last unlocked one, replacing the
// number held before.
void PrefsManager::SetPlayerState(int playerNumber, int value) {
    WriteInt(PlayerKey(playerNumber), value);
    SetLastJeepUnlock(playerNumber);
}

int PrefsManager::GetLastJeepUnlock() {
    return ReadInt("UnlockLastjeep", 0);
}
void PrefsManager::SetLastJeepUnlock(int player) {
    WriteInt("UnlockLastjeep", player);
}

int PrefsManager::GetTryAnimal() {
    return ReadInt("TryAnimal", 0);
}
void PrefsManager::SetTryAnimal(int value) {
    WriteInt("TryAnimal", value);
}

int PrefsManager::GetTryAnimalNo() {
    return ReadInt("TryAnimalNo", 0);
}
void PrefsManager::SetTryAnimalNo(int player) {
    WriteInt("TryAnimalNo", player);
}

int PrefsManager::GetCoinMode() {
    return ReadInt("Coinmode", 0);
}
void PrefsManager::SetCoinMode(int value) {
    WriteInt("Coinmode", value);
}

int PrefsManager::GetControlls() {
    return ReadInt("Controls", 0);
}
void PrefsManager::SetControlls(int value) {
    WriteInt("Controls", value);
}

// An unset volume reads as 1, so sound is on until a setting is stored.
float PrefsManager::GetSound() {
    engine::PrefsStore* store = Store();
    return store ? store->GetFloat("sounds", 1.0f) : 1.0f;
}
void PrefsManager::SetSound(float volume) {
    WritableStore().SetFloat("sounds", volume);
}

// An unset quality reads as 6, so a result of 0 means that 0 was stored.
int PrefsManager::GetGameQuality() {
    return ReadInt("Quality", 6);
}
void PrefsManager::SetGameQuality(int quality) {
    WriteInt("Quality", quality);
}

int PrefsManager::GetPrivacyPolicy() {
    return ReadInt("policy", 0);
}
void PrefsManager::SetPrivacyPolicy(int value) {
    WriteInt("policy", value);
}

int PrefsManager::GetComeFromSplash() {
    return ReadInt("FromSplash", 0);
}
void PrefsManager::SetComeFromSplash(int value) {
    WriteInt("FromSplash", value);
}

int PrefsManager::GetFirstTimeGame() {
    return ReadInt("FirstTimeGame", 0);
}
void PrefsManager::SetFirstTimeGame(int value) {
    WriteInt("FirstTimeGame", value);
}

int PrefsManager::GetTutorial() {
    return ReadInt("TutorialShow", 0);
}
void PrefsManager::SetTutorial(int value) {
    WriteInt("TutorialShow", value);
}

int PrefsManager::GetFirstAdDelay() {
    return ReadInt("FirstAdDelay", 0);
}
void PrefsManager::SetFirstAdDelay(int value) {
    WriteInt("FirstAdDelay", value);
}

int PrefsManager::GetRateUs() {
    return ReadInt("rateUs", 0);
}
void PrefsManager::SetRateUs(int value) {
    WriteInt("rateUs", value);
}

// From here on, getter and setter share one name: the call without an argument reads, the call
// with one writes. The values are ints, so a caller tests them as numbers.
int PrefsManager::IsTrial() {
    return ReadInt("isTrial", 0);
}
void PrefsManager::IsTrial(int value) {
    WriteInt("isTrial", value);
}

int PrefsManager::IsHighEnd() {
    return ReadInt("isHighEnd", 0);
}
void PrefsManager::IsHighEnd(int value) {
    WriteInt("isHighEnd", value);
}

int PrefsManager::ToMode() {
    return ReadInt("ToMode", 0);
}
void PrefsManager::ToMode(int value) {
    WriteInt("ToMode", value);
}

// 0 until something is stored; the reward hub writes 1 when an advert pays for this mode.
int PrefsManager::ParkingModeUnlocked() {
    return ReadInt("parkingModeUnlocked", 0);
}
void PrefsManager::ParkingModeUnlocked(int value) {
    WriteInt("parkingModeUnlocked", value);
}

int PrefsManager::FreeModeUnlocked() {
    return ReadInt("freeModeUnlocked", 0);
}
void PrefsManager::FreeModeUnlocked(int value) {
    WriteInt("freeModeUnlocked", value);
}

}  // namespace trailbus
