#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "services/ads/network/AdSlot.h"
#include "services/telemetry/MaxAdInfo.h"

#include <functional>
#include <string>
#include <vector>

namespace trailbus {

class AppLovinMax;

// The one component through which the game shows adverts: AppLovin MAX for every format, with the
// AdMob mediator as the fallback for interstitials and rewarded adverts. Paces interstitials by
// time, retries failed loads with a growing delay, shows an app-open advert when the player comes
// back to the app and reports every paid impression. Created once by the app, kept across scene
// loads, reached through Insatance.
class AdsManager : public engine::Component {
public:
    // Set by the first instance that wakes; cleared, with every static below back at its default,
    // when that instance is destroyed.
    static AdsManager* Insatance;
    static bool RemoteAdsOn;                   // banners, the MREC and remote-dependent adverts
    static bool isMaxBanner;                   // stored from the remote values, read by nothing
    static bool AppOpenNotShowIfInterPresent;  // stored from the remote values, read by nothing
    static bool UserFromGoogle;                // the install came from Google Ads or is organic
    // A full-screen advert (or the review dialog) is taking the screen: the next return to the app
    // consumes this instead of showing an app-open advert. True at launch.
    static bool IsInterstitialAdPresent;
    static float AdFrequency;   // least seconds between two interstitial attempts
    static float FirstAdDelay;  // least seconds before the first interstitial of an installation
    static bool isBannerShow;
    static bool isRectBannerShow;

    // Scaled seconds since the last interstitial attempt that passed pacing.
    float TimeDuration = 0.0f;
    // Settings, from the build's content; the key and the ids are never logged.
    std::string MaxSdkKey;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string AppOpenAdUnitId;
    std::string BannerAdUnitId = "ENTER_BANNER_AD_UNIT_ID_HERE";
    std::string MRecAdUnitId = "ENTER_MREC_AD_UNIT_ID_HERE";
    bool Logs = false;  // when false, the app's log output is switched off at start
    // The loading panel, shown by ShowInt with loading; it hides itself once its bar is full.
    engine::Ref<engine::GameObject> Loading;
    // Sets the loading panel's bar speed, in percent per second. The bar is the game's own widget,
    // so whoever builds the panel connects it here.
    std::function<void(int loadingSpeed)> progress;
    // The short "an advert is coming" overlay around each interstitial.
    engine::Ref<engine::GameObject> AdLoadingInst;

    bool isIAdLoaded = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    bool isAlreadyCall = false;
    bool isbannerLoaded = false;
    bool RewardedGiven = false;  // a MAX interstitial stands in for a rewarded advert, paid on close
    bool isShowAd = true;        // false while a rewarded request is being handled

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // An interstitial behind the loading panel or after a delay; pacing still decides.
    void ShowInt(bool isLoading, bool isDelay);
    void ShowAd();
    // A paced interstitial: MAX first, then AdMob; with neither, analytics events only.
    void ShowInterstitialWithLoadingInst();
    // Whether either network has an interstitial; loads one on both sides when MAX has none.
    bool CheckInterstitialAdReady();
    // A rewarded advert for the reward hub's pending reward type. A second request within 250 ms
    // of the first is ignored. With nothing to show, the player is told by a toast and nothing is paid.
    void ShowRewardedAd();

    // Gated by RemoteAdsOn.
    void ShowBanner();
    void HideBannerOnly();
    void ShowMRecAdBanner();
    void HideMRecAdBanner();
    // Show or hide the views around an app-open advert, with no gate and no change of intent.
    void ShowBannerAppOpen();
    void HideBannerAppOpen();
    void ShowMRECAppOpen();
    void HideMRECAppOpen();

    // While held, an app-open advert that falls due waits: a menu dialog has the screen. Each hold
    // is ended by its own release; the last one that fell due shows when no hold is left. A release
    // without a hold is ignored.
    void HoldAppOpen(bool held);
    bool AppOpenHeld() const { return appOpenHolds_ > 0; }

    void InitializeBannerAds();
    void InitializeRectBannerAds();
    void InitializeAppOpen();
    void LoadAppOpen();
    void ShowAdIfReady();
    void OnAppOpenDismissedEvent(const std::string& adUnitId, const MaxAdInfo& info);

    // Writes "RB >> " + `log` to the log.
    void ShowLogs(const std::string& log);

private:
    void OnSdkInitialized();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void LoadInterstitial();
    void LoadRewardedAd();
    void RevenueReport(AdKind kind, const std::string& adUnitId, const MaxAdInfo& info);
    engine::Routine ShowIntRoutine(bool isLoading, bool isDelay);
    engine::Routine ShowInter_Max_Routine();
    engine::Routine ShowInter_Admob_Routine();
    // "Advertisement loading..." before an interstitial; the medium rectangle is not drawn over it.
    void ShowAdLoading(bool shown);
    engine::Routine AllowRewardedRequestSoon();
    void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
    AppLovinMax* Max() const;
    bool DeviceOnline() const;
    template <class Event, class Handler>
    void Listen(Event& event, Handler handler);

    std::vector<std::function<void()>> unsubscribe_;  // the MAX notices this manager listens to
    int appOpenHolds_ = 0;
    bool appOpenDue_ = false;  // one fell due while held
};

}  // namespace trailbus
