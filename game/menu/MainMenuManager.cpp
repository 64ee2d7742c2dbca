/*
 * Answers the menu's buttons, mostly with a click sound followed by showing a panel, storing a
 * setting or calling the device. Settings are kept through PrefsManager: Start reads them back to
 * set the slider and the control glow, and the graphics arrows step from the level that
 * SetGraphicQuality stored. Claims from the daily reward panel arrive through a listener held from
 * enable to disable and are paid as coins. Panels that are not set are skipped.
 */
#include "game/menu/MainMenuManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/rewards/DailyRewards.h"
#include "game/menu/ManageMainMenu.h"
#include "game/state/PrefsManager.h"

namespace trailbus {

MainMenuManager* MainMenuManager::instance = nullptr;

namespace {

constexpr int kLow = 1;
constexpr int kMedium = 3;
constexpr int kHigh = 6;
constexpr int kHighEndAboveMb = 2560;
constexpr int kHighFromMb = 3584;
constexpr int kDailyCoins[engine::DailyRewards::kDays] = {1000, 2000, 5000, 10000, 20000, 25000, 30000};

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Click() {
    ManageMainMenu::ButtonSFX();
}

// The rewards package that runs the daily reward panel.
engine::DailyRewards* DailyRewardsOf(const engine::Ref<engine::GameObject>& panel) {
    return panel ? panel->GetComponent<engine::DailyRewards>() : nullptr;
}

}  // namespace

MainMenuManager::MainMenuManager() {
    instance = this;
}

MainMenuManager::~MainMenuManager() {
    if (instance == this) instance = nullptr;
}

void MainMenuManager::Start() {
    if (PrefsManager::GetFirstTimeGame() == 1) SetShown(dailyreward, true);
    if (volume_value) volume_value->SetValue(PrefsManager::GetSound());
    world().time().SetTimeScale(1.0f);
    // Set before ManagePostEffect, whose call to SetGraphicQuality would otherwise play a click
    // that nobody pressed for.
    isStart = true;
    ManagePostEffect();
    // Passing the stored choice back through the button handler lights the matching glow.
    SelectControlls(PrefsManager::GetControlls());
    ShowPrivacyDialog();
    world().device().screenNeverSleeps = true;
}

void MainMenuManager::OnEnable() {
    if (engine::DailyRewards* rewards = DailyRewardsOf(dailyreward))
        dailyClaims_ = rewards->onClaimPrize.AddListener([this](int day) { Claim(day); }, "Claim");
}

void MainMenuManager::OnDisable() {
    if (engine::DailyRewards* rewards = DailyRewardsOf(dailyreward))
        rewards->onClaimPrize.RemoveListener(dailyClaims_);
    // The id belongs to the listener just removed; the next OnEnable stores a new one.
    dailyClaims_ = 0;
}

void MainMenuManager::Claim(int Day) {
    world().log().Infof("Day :- {}", Day);
    // The range test guards the table index: day 3 reads entry 2 and pays 5000, while day 0 or 8
    // would read outside the table.
    if (Day >= 1 && Day <= engine::DailyRewards::kDays) PrefsManager::AddCoinsValue(kDailyCoins[Day - 1]);
}

void MainMenuManager::ManagePostEffect() {
    // Both limits matter at the edge: 2560 is still low, 3000 is medium and 3584 is already high.
    const int memory = world().device().systemMemorySize;
    if (memory <= kHighEndAboveMb) {
        SetGraphicQuality(kLow);
        PrefsManager::IsHighEnd(0);
    } else if (memory < kHighFromMb) {
        SetGraphicQuality(kMedium);
        PrefsManager::IsHighEnd(1);
    } else {
        SetGraphicQuality(kHigh);
        PrefsManager::IsHighEnd(1);
    }
}

void MainMenuManager::SelectControlls(int i) {
    Click();
    // Any value other than 0 counts as arrows and is stored as 1, so the stored setting is 0 or 1.
    const bool arrows = i != 0;
    SetShown(steeringGlow, !arrows);
    SetShown(arrowGlow, arrows);
    PrefsManager::SetControlls(arrows ? 1 : 0);
}

void MainMenuManager::SetGraphicQuality(int value) {
    if (!isStart) Click();
    // For another value the marks keep their last state, although the level below still changes.
    if (value == kLow || value == kMedium || value == kHigh) {
        SetShown(lMark, value == kLow);
        SetShown(MMark, value == kMedium);
        SetShown(HMark, value == kHigh);
    }
    PrefsManager::SetGameQuality(value);
    world().device().qualityLevel = value;
}

void MainMenuManager::ShowPrivacyDialog() {
    // Both conditions are needed: the policy not yet accepted, and the splash mark that
    // Initialization sets still in place.
    if (PrefsManager::GetPrivacyPolicy() != 0 || PrefsManager::GetComeFromSplash() != 1) {
        SetShown(PrivacyDialog, false);
        return;
    }
    SetShown(PrivacyDialog, true);
    // Uses up the mark, so returning to the menu in the same run does not bring the dialog back,
    // even if it was not accepted.
    PrefsManager::SetComeFromSplash(0);
}

void MainMenuManager::AcceptPolicy() {
    Click();
    // Stored for good, so ShowPrivacyDialog keeps the dialog hidden from now on.
    PrefsManager::SetPrivacyPolicy(1);
    SetShown(PrivacyDialog, false);
}

void MainMenuManager::VisitWebSitePolicy() {
    Click();
    world().device().OpenURL(privacyPolicyUrl);
}

void MainMenuManager::QuitBtnEvent() {
    Click();
    SetShown(ExitDialog, true);
}

void MainMenuManager::Yes() {
    Click();
    world().device().Quit();
}

void MainMenuManager::No() {
    Click();
    SetShown(ExitDialog, false);
}

void MainMenuManager::MoreGamesEvent() {
    Click();
    world().device().OpenURL(developerPageUrl);
}

void MainMenuManager::RateUsButtonEvent() {
    Click();
    world().device().OpenURL(storePageUrl);
}

void MainMenuManager::ShowSettingsPanel() {
    Click();
    SetShown(settingPannel, true);
}

void MainMenuManager::BackfromSettingPannel() {
    Click();
    SetShown(settingPannel, false);
}

void MainMenuManager::ShowModeSelection() {
    Click();
    // The main panel belongs to ManageMainMenu, so it is switched only while that menu exists; the
    // mode selection opens either way.
    if (ManageMainMenu* menu = ManageMainMenu::instance) SetShown(menu->MainMenuPanel, false);
    SetShown(Modes, true);
}

void MainMenuManager::BackFromModeSelection() {
    Click();
    SetShown(Modes, false);
    if (ManageMainMenu* menu = ManageMainMenu::instance) SetShown(menu->MainMenuPanel, true);
}

// The levels form a ring: right goes 1, 3, 6 and back to 1, and left goes 6, 3, 1 and back to 6.
int MainMenuManager::StepFrom(int stored, bool left) {
    switch (stored) {
        case kHigh:
            return left ? kMedium : kLow;
        case kMedium:
            return left ? kLow : kHigh;
        case kLow:
            return left ? kHigh : kMedium;
        default:
            return 0;
    }
}

void MainMenuManager::SettingLeftClick() {
    Click();
    // A result of 0 counts as false, so an unknown stored level is left unchanged. After the start
    // SetGraphicQuality is silent, so the press gives one click.
    if (const int next = StepFrom(PrefsManager::GetGameQuality(), true)) SetGraphicQuality(next);
}

void MainMenuManager::SettingRightClick() {
    Click();
    if (const int next = StepFrom(PrefsManager::GetGameQuality(), false)) SetGraphicQuality(next);
}

void MainMenuManager::CloseAds(engine::GameObject& objectHide) {
    objectHide.SetActive(false);
    Click();
}

void MainMenuManager::SettingVolume() {
    if (!volume_value) return;
    const float volume = volume_value->value();
    // The volume is applied at once and also stored, so Start can put the slider back at the same
    // place.
    world().audio().SetListenerVolume(volume);
    PrefsManager::SetSound(volume);
}

}  // namespace trailbus
