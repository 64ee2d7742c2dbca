#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Slider.h"

#include <string>

namespace trailbus {

// The main menu's own buttons and dialogs: settings (volume, controls, graphics level), the privacy
// dialog, exit, and the links to the maker's games and to this game's store page. At every menu
// start the graphics level is chosen again from the device's memory.
class MainMenuManager : public engine::Component {
public:
    // Set while the menu exists.
    static MainMenuManager* instance;

    MainMenuManager();
    ~MainMenuManager() override;

    engine::Ref<engine::GameObject> ExitDialog;
    engine::Ref<engine::GameObject> settingPannel;
    engine::Ref<engine::GameObject> Modes;  // the mode selection
    engine::Ref<engine::GameObject> dailyreward;
    engine::Ref<engine::GameObject> lMark;  // marks of the low, medium and high graphics levels
    engine::Ref<engine::GameObject> MMark;
    engine::Ref<engine::GameObject> HMark;
    engine::Ref<engine::GameObject> steeringGlow;
    engine::Ref<engine::GameObject> arrowGlow;
    engine::Ref<engine::Slider> volume_value;  // 0 to 1
    engine::Ref<engine::GameObject> PrivacyDialog;
    // Web addresses, settings of the build.
    std::string privacyPolicyUrl;
    std::string developerPageUrl;
    std::string storePageUrl;

    void Start() override;
    // The daily reward panel's claims are heard while the main menu is shown.
    void OnEnable() override;
    void OnDisable() override;

    // Graphics level 1 up to 2560 MB of memory, 3 below 3584 MB, 6 from there; "isHighEnd" above 2560.
    void ManagePostEffect();
    // 0 the steering wheel, anything else the arrow buttons; stored in "Controls".
    void SelectControlls(int i);
    // 1, 3 or 6 marks its setting; any value is stored in "Quality" and becomes the engine's level.
    // Clicks only before the menu has started.
    void SetGraphicQuality(int value);
    // Shown only on the first menu of an app start, until the policy is accepted.
    void ShowPrivacyDialog();

    // Bound to buttons, each clicking first.
    void AcceptPolicy();
    void VisitWebSitePolicy();
    void QuitBtnEvent();
    void Yes();
    void No();
    void MoreGamesEvent();
    void RateUsButtonEvent();
    void ShowSettingsPanel();
    void BackfromSettingPannel();
    void ShowModeSelection();
    void BackFromModeSelection();
    void SettingLeftClick();
    void SettingRightClick();
    void CloseAds(engine::GameObject& objectHide);
    // On every change of the volume slider: the master volume and "sounds" follow it.
    void SettingVolume();
    // A claimed day of the daily reward: days 1 to 7 pay 1000, 2000, 5000, 10000, 20000, 25000 and
    // 30000 coins; any other day pays nothing.
    void Claim(int Day);

private:
    // The level a graphics step leads to from the stored one, or 0 when the stored one is not 1, 3, 6.
    static int StepFrom(int stored, bool left);

    bool isStart = false;
    engine::SceneEvent<int>::ListenerId dailyClaims_ = 0;
};

}  // namespace trailbus
