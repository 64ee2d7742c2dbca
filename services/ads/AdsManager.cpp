/*
 * Runs the game's adverts through AppLovin MAX, falls back to AdMob for interstitials and rewarded
 * adverts, and reports what MAX impressions earn. Start initialises MAX, whose initialized notice
 * sets up each format; listeners then reload, pay and report. Interstitial requests pass a time
 * gate and a short coroutine, while rewarded requests try several sources in turn.
 * IsInterstitialAdPresent is shared with the AdMob handlers: a full-screen show raises it so that
 * the next return to the app is not met by an app-open advert. Listeners capture the manager, so
 * OnDestroy takes them back first.
 */
#include "services/ads/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PrefsStore.h"
#include "services/ads/AdMob_InterstitialHandler.h"
#include "services/ads/AdsMediatorManagerQX.h"
#include "services/ads/RewardedAdPayout.h"
#include "services/ads/network/AdNetworks.h"
#include "services/ads/network/AppLovinMax.h"
#include "services/telemetry/AdjustCustomEvent.h"
#include "services/telemetry/AnalyticsServices.h"
#include "services/telemetry/AppmetricaAnalytics.h"
#include "services/telemetry/ByteBrewCustom.h"
#include "services/telemetry/GameAnalyticsEvents.h"
#include "services/telemetry/firebasecall.h"

#include <cmath>

namespace trailbus {

// OnDestroy puts these same starting values back, so a default changed here has to be changed
// there too.
AdsManager* AdsManager::Insatance = nullptr;
bool AdsManager::RemoteAdsOn = false;
bool AdsManager::isMaxBanner = false;
bool AdsManager::AppOpenNotShowIfInterPresent = false;
bool AdsManager::UserFromGoogle = false;
// Starts true so that the first return to the app only clears it and shows no app-open advert.
bool AdsManager::IsInterstitialAdPresent = true;
float AdsManager::AdFrequency = 30.0f;
float AdsManager::FirstAdDelay = 40.0f;
bool AdsManager::isBannerShow = false;
bool AdsManager::isRectBannerShow = false;

namespace {

using AnalyticsType = AppmetricaAnalytics::AnalyticsType;
using AdFormat = AppmetricaAnalytics::AdFormat;

void HubEvent(std::string_view name) {
    if (firebasecall::Instance) firebasecall::Instance->Event(name);
}

// Builds a three-level event path, for example AdsCount, Rewarded, Max_Rewarded.
void CountAdvert(std::string_view format, std::string_view placement) {
    AppmetricaAnalytics::ReportCustomEvent(AnalyticsType::Extras,
                                           {"AdsCount", std::string(format), std::string(placement)});
}

// How a paid impression of each format is named in the log and to AppMetrica and ByteBrew.
struct RevenueNames {
    const char* log;
    AdFormat appMetrica;
    ByteBrewAdTypes byteBrew;
};

// Both rewarded kinds share one set of names. The switch has no default, so a compiler can warn
// when a new kind is left out; the return after it covers a value outside the enum.
RevenueNames NamesOf(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return {"Paid Ad Impression Banner", AdFormat::Banner, ByteBrewAdTypes::Banner};
        case AdKind::MRec:
            return {"Paid Ad Impression MREC", AdFormat::MREC, ByteBrewAdTypes::MRec};
        case AdKind::Interstitial:
            return {"Paid Ad Impression Interstitial", AdFormat::Interstitial, ByteBrewAdTypes::Interstitial};
        case AdKind::Rewarded:
        case AdKind::RewardedInterstitial:
            return {"Paid Ad Impression", AdFormat::Rewarded, ByteBrewAdTypes::Reward};
        case AdKind::AppOpen:
            return {"Paid Ad Impression", AdFormat::AppOpen, ByteBrewAdTypes::AppOpen};
    }
    return {"Paid Ad Impression", AdFormat::Interstitial, ByteBrewAdTypes::Interstitial};
}

}  // namespace

void AdsManager::Awake() {
    // The first instance to wake keeps the slot; a later one leaves it alone, and so does not
    // reset the shared statics when it goes.
    if (Insatance == nullptr) Insatance = this;
    world().DontDestroyOnLoad(gameObject());
    // Logs switches the world's log as a whole, not just the lines written by this class.
    world().log().SetEnabled(Logs);
}

void AdsManager::OnDestroy() {
    // Each instance takes back its own listeners, but only the one in Insatance goes on to reset
    // the statics.
    for (std::function<void()>& stop : unsubscribe_) stop();
    unsubscribe_.clear();
    if (Insatance != this) return;
    Insatance = nullptr;
    RemoteAdsOn = false;
    isMaxBanner = false;
    AppOpenNotShowIfInterPresent = false;
    UserFromGoogle = false;
    IsInterstitialAdPresent = true;
    AdFrequency = 30.0f;
    FirstAdDelay = 40.0f;
    isBannerShow = false;
    isRectBannerShow = false;
}

// Adds a listener and records how to remove it. The handlers here capture this, so one added
// without Listen would stay registered after the manager is destroyed. The event is kept by
// reference and must live as long as AdNetworks::Instance.
template <class Event, class Handler>
void AdsManager::Listen(Event& event, Handler handler) {
    const auto id = event.AddListener(std::move(handler));
    // The networks may go first at shutdown; then there is nothing left to leave.
    unsubscribe_.push_back([&event, id] {
        if (AdNetworks::Instance) event.RemoveListener(id);
    });
}

// Null whenever the networks are not there. Callers ask again after each wait instead of keeping
// the pointer, since the networks may go in between.
AppLovinMax* AdsManager::Max() const {
    return AdNetworks::Instance ? &AdNetworks::Instance->max() : nullptr;
}

bool AdsManager::DeviceOnline() const {
    return world().device().internetReachability != engine::NetworkReachability::NotReachable;
}

void AdsManager::ShowLogs(const std::string& log) {
    world().log().Info("RB >> " + log);
}

void AdsManager::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void AdsManager::Start() {
    if (AppLovinMax* max = Max()) {
        // Registered before Initialize so that the notice cannot be raised with nobody listening.
        Listen(max->initialized, [this] { OnSdkInitialized(); });
        max->SetSdkKey(MaxSdkKey);
        max->Initialize();
        max->SetVerboseLogging(Logs);
    }
    const std::string network = world().prefs().GetString("SetNetwork", "");
    if (network == "Organic" || network == "Google Ads") UserFromGoogle = true;
}

void AdsManager::Update() {
    // Counts the time since the last interstitial attempt that got past the gates, which
    // ShowInterstitialWithLoadingInst compares with its limits.
    TimeDuration += world().time().deltaTime();
}

// Reached from MAX's own notice, so the interstitial, rewarded and app-open steps use Max()
// without a null check. Calling them from elsewhere requires that the networks exist.
void AdsManager::OnSdkInitialized() {
    world().log().Info("MAX SDK Initialized");
    InitializeBannerAds();
    InitializeInterstitialAds();
    InitializeRectBannerAds();
    InitializeRewardedAds();
    InitializeAppOpen();
}

// ----- start-up of each format -----------------------------------------------------------------

void AdsManager::InitializeBannerAds() {
    AppLovinMax* max = Max();
    // Blocks a second set-up while the first banner load is unanswered; the loaded and loadFailed
    // notices both lift it.
    if (isAlreadyCall || !max) return;
    isAlreadyCall = true;
    max->CreateAdView(AdKind::Banner, BannerAdUnitId, AdViewPosition::TopCenter);
    max->SetAdViewExtraParameter(BannerAdUnitId, "adaptive_banner", "true");
    max->SetAdViewBackgroundColor(BannerAdUnitId, {1.0f, 1.0f, 1.0f, 0.0f});
    AppLovinMax::Notices& banner = max->notices(AdKind::Banner);
    Listen(banner.loaded, [this](const std::string&, const MaxAdInfo&) {
        ShowLogs("Banner Loaded");
        isAlreadyCall = false;
        // ShowBanner reads this to decide whether it has to ask for a load itself.
        isbannerLoaded = true;
    });
    Listen(banner.loadFailed, [this](const std::string&, int) {
        ShowLogs("Banner Loaded Failed");
        isAlreadyCall = false;
        isbannerLoaded = false;
    });
    Listen(banner.revenuePaid, [this](const std::string& unit, const MaxAdInfo& info) {
        RevenueReport(AdKind::Banner, unit, info);
    });
}

void AdsManager::InitializeInterstitialAds() {
    AppLovinMax::Notices& inter = Max()->notices(AdKind::Interstitial);
    Listen(inter.loaded, [this](const std::string&, const MaxAdInfo&) {
        world().log().Info("Interstitial loaded");
        interstitialRetryAttempt = 0;
    });
    Listen(inter.loadFailed, [this](const std::string&, int code) {
        // The ad unit id itself stays out of the log.
        world().log().Info("InterstitialAdUnitId");
        world().log().Info("Interstitial failed to load with error code: " + std::to_string(code));
        // Raised before the delay is worked out, so the waits double from two seconds: the first
        // failure waits 2, the second 4, the third 8. A successful load sets the count back to 0.
        ++interstitialRetryAttempt;
        Invoke("LoadInterstitial", std::pow(2.0f, static_cast<float>(interstitialRetryAttempt)),
               [this] { LoadInterstitial(); });
    });
    Listen(inter.displayFailed, [this](const std::string&, int code) {
        world().log().Info("Interstitial failed to display with error code: " + std::to_string(code));
        // An interstitial that never showed owes no reward, and must not pay with the next one.
        RewardedGiven = false;
        LoadInterstitial();
    });
    Listen(inter.hidden, [this](const std::string&, const MaxAdInfo&) {
        // The flag is up only when ShowRewardedAd used this interstitial in place of a rewarded
        // advert. It is lowered before paying, so an ordinary interstitial shown next pays
        // nothing.
        if (RewardedGiven) {
            RewardedGiven = false;
            RewardedAdPayout::Pay();
        }
        world().log().Info("Interstitial dismissed");
        LoadInterstitial();
    });
    Listen(inter.revenuePaid, [this](const std::string& unit, const MaxAdInfo& info) {
        RevenueReport(AdKind::Interstitial, unit, info);
    });
    LoadInterstitial();
}

void AdsManager::InitializeRectBannerAds() {
    AppLovinMax* max = Max();
    if (!max) return;
    max->CreateAdView(AdKind::MRec, MRecAdUnitId, AdViewPosition::BottomLeft);
    max->SetAdViewBackgroundColor(MRecAdUnitId, {1.0f, 1.0f, 1.0f, 0.0f});
    // Revenue is the only notice taken for this format; unlike the banner, no loaded state is
    // kept.
    Listen(max->notices(AdKind::MRec).revenuePaid, [this](const std::string& unit, const MaxAdInfo& info) {
        RevenueReport(AdKind::MRec, unit, info);
    });
}

void AdsManager::InitializeRewardedAds() {
    AppLovinMax::Notices& rewarded = Max()->notices(AdKind::Rewarded);
    Listen(rewarded.loaded, [this](const std::string&, const MaxAdInfo&) {
        world().log().Info("Rewarded ad loaded");
        rewardedRetryAttempt = 0;
    });
    Listen(rewarded.loadFailed, [this](const std::string&, int code) {
        world().log().Info("Rewarded ad failed to load with error code: " + std::to_string(code));
        ++rewardedRetryAttempt;
        Invoke("LoadRewardedAd", std::pow(2.0f, static_cast<float>(rewardedRetryAttempt)),
               [this] { LoadRewardedAd(); });
    });
    Listen(rewarded.displayFailed, [this](const std::string&, int code) {
        world().log().Info("Rewarded ad failed to display with error code: " + std::to_string(code));
        LoadRewardedAd();
    });
    // Closing only loads the next advert. The payment hangs on rewardReceived, so a close without
    // that notice pays nothing.
    Listen(rewarded.hidden, [this](const std::string&, const MaxAdInfo&) { LoadRewardedAd(); });
    Listen(rewarded.rewardReceived, [this](const std::string&, const MaxAdInfo&) {
        RewardedAdPayout::Pay();
        world().log().Info("Rewarded ad received reward");
    });
    Listen(rewarded.revenuePaid, [this](const std::string& unit, const MaxAdInfo& info) {
        RevenueReport(AdKind::Rewarded, unit, info);
    });
    LoadRewardedAd();
}

void AdsManager::InitializeAppOpen() {
    AppLovinMax::Notices& appOpen = Max()->notices(AdKind::AppOpen);
    Listen(appOpen.hidden,
           [this](const std::string& unit, const MaxAdInfo& info) { OnAppOpenDismissedEvent(unit, info); });
    Listen(appOpen.revenuePaid, [this](const std::string& unit, const MaxAdInfo& info) {
        RevenueReport(AdKind::AppOpen, unit, info);
    });
    // This format has no loadFailed listener and so no retry timer. After a failed load, the next
    // ShowAdIfReady finds nothing ready and asks again.
    LoadAppOpen();
    Invoke("ShowAdIfReady", 5.0f, [this] { ShowAdIfReady(); });
}

void AdsManager::LoadInterstitial() {
    // Does nothing once the networks are gone, so a retry timer that fires late is harmless.
    if (AppLovinMax* max = Max()) max->Load(AdKind::Interstitial, InterstitialAdUnitId);
}

void AdsManager::LoadRewardedAd() {
    if (AppLovinMax* max = Max()) max->Load(AdKind::Rewarded, RewardedAdUnitId);
}

void AdsManager::LoadAppOpen() {
    if (AppLovinMax* max = Max()) max->Load(AdKind::AppOpen, AppOpenAdUnitId);
}

// ----- interstitials ------------------------------------------------------------------------------

void AdsManager::ShowInt(bool isLoading, bool isDelay) {
    StartCoroutine(ShowIntRoutine(isLoading, isDelay));
}

engine::Routine AdsManager::ShowIntRoutine(bool isLoading, bool isDelay) {
    // Checked before any wait because the answer sets the wait, and because a miss starts a load.
    // With the loading screen, a ready advert gives progress 40 and 1.2 seconds; otherwise 20 and
    // 2.4 seconds, which leaves the load time to answer. Without it, only a ready advert is
    // delayed, by 2.5 seconds.
    isIAdLoaded = CheckInterstitialAdReady();
    if (isLoading) {
        SetShown(Loading, true);
        if (progress) progress(isIAdLoaded ? 40 : 20);
        co_await engine::WaitForSecondsRealtime(isIAdLoaded ? 1.2f : 2.4f);
    } else if (isDelay && isIAdLoaded) {
        co_await engine::WaitForSecondsRealtime(2.5f);
    }
    // Applies the time limits and looks for a ready advert afresh, so the earlier check promises
    // nothing about what is shown.
    ShowInterstitialWithLoadingInst();
}

void AdsManager::ShowAd() {
    ShowInterstitialWithLoadingInst();
}

void AdsManager::ShowInterstitialWithLoadingInst() {
    engine::PrefsStore& prefs = world().prefs();
    // The longer first delay applies until it has been passed once, which is stored. With the
    // defaults of 40 and 30, a first attempt at 35 seconds returns here, one at 41 stores the 1
    // and goes on, and from then on only the 30 second gap counts.
    if (prefs.GetInt("FirstAdDelay", 0) == 0) {
        if (TimeDuration < FirstAdDelay) return;
        prefs.SetInt("FirstAdDelay", 1);
    }
    // Returning here leaves the clock running, so asking too early does not push the next advert
    // back.
    if (TimeDuration < AdFrequency) return;
    TimeDuration = 0.0f;  // the attempt counts even when nothing is shown
    AppLovinMax* max = Max();
    AdsMediatorManagerQX* admob = AdsMediatorManagerQX::instance;
    // MAX comes first; AdMob is asked only when MAX has no interstitial ready.
    if (max && max->IsReady(InterstitialAdUnitId)) {
        StartCoroutine(ShowInter_Max_Routine());
    } else if (admob && admob->IsInterstitialAvailable()) {
        StartCoroutine(ShowInter_Admob_Routine());
    } else {
        HubEvent(DeviceOnline() ? "No_Interstitial_Available_Internet"
                                : "No_Interstitial_Available_No_Internet");
        GameAnalyticsEvents::NewAdEvent(GAAdAction::FailedShow, GAAdType::Interstitial, "Admob",
                                        "Interstitial_Failed");
    }
}

engine::Routine AdsManager::ShowInter_Max_Routine() {
    // The cover goes up 0.45 seconds before the advert and comes down 0.15 seconds after the call
    // to show it, 0.6 seconds in all.
    ShowAdLoading(true);
    co_await engine::WaitForSecondsRealtime(0.45f);
    // Raised before Show, because a full-screen advert can pause the app and its return must find
    // the flag set.
    IsInterstitialAdPresent = true;
    if (AppLovinMax* max = Max()) max->Show(InterstitialAdUnitId);
    HubEvent("Max_Interstitial_Show");
    CountAdvert("Interstitial", "Max_Interstitial");
    GameAnalyticsEvents::NewAdEvent(GAAdAction::Show, GAAdType::Interstitial, "Max", "Max_Interstitial");
    co_await engine::WaitForSecondsRealtime(0.15f);
    ShowAdLoading(false);
}

engine::Routine AdsManager::ShowInter_Admob_Routine() {
    ShowAdLoading(true);
    co_await engine::WaitForSecondsRealtime(0.45f);
    // The instance is read again because the mediator may have gone during the wait. False marks a
    // plain interstitial that owes no reward.
    if (AdsMediatorManagerQX::instance) AdsMediatorManagerQX::instance->ShowInterstitialAdMob(false);
    IsInterstitialAdPresent = true;
    co_await engine::WaitForSecondsRealtime(0.15f);
    ShowAdLoading(false);
}

void AdsManager::ShowAdLoading(bool shown) {
    SetShown(AdLoadingInst, shown);
    // The view steps aside without changing what the screen asked for, and comes back only if the
    // screen it belongs to is still up.
    if (shown)
        HideMRECAppOpen();
    else if (isRectBannerShow)
        ShowMRECAppOpen();
}

bool AdsManager::CheckInterstitialAdReady() {
    // More than a question: when MAX has nothing ready, a MAX load is started even if AdMob can
    // fill in. AdMob is asked to load only when it has nothing either, because requestInterstitial
    // drops the interstitial it holds.
    AppLovinMax* max = Max();
    if (max && max->IsReady(InterstitialAdUnitId)) {
        ShowLogs("Time is > 20 Max Loaded");
        return true;
    }
    ShowLogs("Time is > 20 Max not Loaded");
    LoadInterstitial();
    AdsMediatorManagerQX* admob = AdsMediatorManagerQX::instance;
    if (admob && admob->IsInterstitialAvailable()) return true;
    if (admob && admob->InterHandler) admob->InterHandler->requestInterstitial();
    return false;
}

// ----- rewarded adverts ---------------------------------------------------------------------------

void AdsManager::ShowRewardedAd() {
    // Drops repeated requests until AllowRewardedRequestSoon opens the gate again, so a double tap
    // cannot start two adverts.
    if (!isShowAd) return;
    isShowAd = false;
    AppLovinMax* max = Max();
    AdsMediatorManagerQX* admob = AdsMediatorManagerQX::instance;
    // Sources are tried in order: MAX rewarded, MAX interstitial, AdMob rewarded, AdMob
    // interstitial. The last two share one condition, whose short circuit asks for the AdMob
    // interstitial only if PlayRewardedVideo returned false.
    if (max && max->IsReady(RewardedAdUnitId)) {
        IsInterstitialAdPresent = true;
        max->Show(RewardedAdUnitId);
        HubEvent("Max_Rewarded_Show");
        GameAnalyticsEvents::NewAdEvent(GAAdAction::Show, GAAdType::RewardedVideo, "Max", "Max_Rewarded");
        CountAdvert("Rewarded", "Max_Rewarded");
    } else if (max && max->IsReady(InterstitialAdUnitId)) {
        // Set before Show so that the hidden notice finds it and pays; displayFailed clears it
        // without paying.
        RewardedGiven = true;
        IsInterstitialAdPresent = true;
        max->Show(InterstitialAdUnitId);
        GameAnalyticsEvents::NewAdEvent(GAAdAction::Show, GAAdType::RewardedVideo, "Max",
                                        "Max_Rewarded_Interstitial");
        CountAdvert("Rewarded", "Max_Rewarded_Interstitial");
        HubEvent("Rewarded_Max_Interstitial_Show");
    } else if (admob && (admob->PlayRewardedVideo() || admob->ShowInterstitialAdMob(true))) {
        // The AdMob handler pays once its advert has.
    } else {
        HubEvent(DeviceOnline() ? "No_Rewarded_Available_Internet" : "No_Rewarded_Available_No_Internet");
        GameAnalyticsEvents::NewAdEvent(GAAdAction::FailedShow, GAAdType::RewardedVideo, "Admob",
                                        "Rewarded_Failed");
        world().device().ShowToast("No AD Available, Check Your Internet.");
    }
    // Runs after every outcome, including no advert at all; without it isShowAd would stay false
    // and later requests would be ignored.
    StartCoroutine(AllowRewardedRequestSoon());
}

engine::Routine AdsManager::AllowRewardedRequestSoon() {
    co_await engine::WaitForSecondsRealtime(0.25f);
    isShowAd = true;
}

// ----- banner and medium rectangle ---------------------------------------------------------------

void AdsManager::ShowBanner() {
    // RemoteAdsOn starts false, so show and hide calls alike are ignored until it is switched on,
    // and the recorded wish stays as it was.
    if (!RemoteAdsOn) return;
    // Records what the screen wants even if MAX is absent; OnAppOpenDismissedEvent uses it to
    // decide what to bring back.
    isBannerShow = true;
    AppLovinMax* max = Max();
    if (!max) return;
    max->ShowAdView(BannerAdUnitId);
    if (!isbannerLoaded) max->LoadAdView(BannerAdUnitId);
}

void AdsManager::HideBannerOnly() {
    if (!RemoteAdsOn) return;
    isBannerShow = false;
    HideBannerAppOpen();
}

void AdsManager::ShowMRecAdBanner() {
    if (!RemoteAdsOn) return;
    isRectBannerShow = true;
    ShowMRECAppOpen();
}

void AdsManager::HideMRecAdBanner() {
    if (!RemoteAdsOn) return;
    isRectBannerShow = false;
    HideMRECAppOpen();
    ShowLogs("MREC Hide Call");
}

void AdsManager::ShowBannerAppOpen() {
    // The four methods ending in AppOpen move only the view and leave isBannerShow and
    // isRectBannerShow alone. That lets a full-screen advert cover the views and have them
    // restored afterwards.
    if (AppLovinMax* max = Max()) max->ShowAdView(BannerAdUnitId);
}

void AdsManager::HideBannerAppOpen() {
    if (AppLovinMax* max = Max()) max->HideAdView(BannerAdUnitId);
}

void AdsManager::ShowMRECAppOpen() {
    if (AppLovinMax* max = Max()) max->ShowAdView(MRecAdUnitId);
}

void AdsManager::HideMRECAppOpen() {
    if (AppLovinMax* max = Max()) max->HideAdView(MRecAdUnitId);
}

// ----- app-open adverts and the return to the app -----------------------------------------------

void AdsManager::HoldAppOpen(bool held) {
    if (held) {
        // Holds are counted so that several holders can overlap. After two holds, the first
        // release leaves one and shows nothing; the second reaches zero and shows the advert if
        // one fell due meanwhile.
        ++appOpenHolds_;
        return;
    }
    // A release without a matching hold is ignored, which keeps the count from dropping below zero
    // and upsetting later holds.
    if (appOpenHolds_ == 0) return;
    if (--appOpenHolds_ > 0 || !appOpenDue_) return;
    // Lowered before the call so that one due advert is tried once, not again at the end of the
    // next hold.
    appOpenDue_ = false;
    ShowAdIfReady();
}

void AdsManager::ShowAdIfReady() {
    if (AppOpenHeld()) {
        // However many requests arrive during a hold, a single one is remembered.
        appOpenDue_ = true;
        return;
    }
    ShowLogs("ShowCallReceived");
    AppLovinMax* max = Max();
    if (max && max->IsReady(AppOpenAdUnitId)) {
        // Only the views are hidden; the flags keep the screen's wishes for
        // OnAppOpenDismissedEvent.
        HideBannerAppOpen();
        HideMRECAppOpen();
        ShowLogs("ShowCallReceived Ready");
        IsInterstitialAdPresent = true;
        max->Show(AppOpenAdUnitId);
    } else {
        ShowLogs("ShowCallReceived Not Ready");
        LoadAppOpen();
    }
}

void AdsManager::OnAppOpenDismissedEvent(const std::string& /*adUnitId*/, const MaxAdInfo& /*info*/) {
    // Goes through the gated calls, so a view stays hidden if RemoteAdsOn was switched off while
    // the advert was up.
    if (isBannerShow) ShowBanner();
    if (isRectBannerShow) ShowMRecAdBanner();
    LoadAppOpen();
}

void AdsManager::OnApplicationPause(bool paused) {
    ShowLogs(std::string("paused:") + (paused ? "True" : "False"));
    if (paused) return;
    // Works once per raise: after a full-screen advert the first return only clears the flag, and
    // the following return tries an app-open advert.
    if (IsInterstitialAdPresent) {
        IsInterstitialAdPresent = false;
        return;
    }
    ShowLogs("AppOpenAd show on pause:");
    ShowAdIfReady();
}

// ----- paid impressions ---------------------------------------------------------------------------

void AdsManager::RevenueReport(AdKind kind, const std::string& adUnitId, const MaxAdInfo& info) {
    // Sends one paid impression to four services. Firebase and Adjust are skipped when their
    // instances are absent, while AppMetrica and ByteBrew are called regardless, each with its own
    // name for the format.
    const RevenueNames names = NamesOf(kind);
    ShowLogs(names.log);
    if (AnalyticsServices* services = AnalyticsServices::Instance) {
        // Firebase needs the currency beside the value to count it as revenue, so the two belong
        // together.
        services->firebase().LogEvent("ad_impression", {{"ad_platform", "AppLovin"},
                                                        {"ad_source", info.network},
                                                        {"ad_unit_name", adUnitId},
                                                        {"ad_format", info.format},
                                                        {"value", info.revenue},
                                                        {"currency", "USD"}});
    }
    if (AdjustCustomEvent::Instance) AdjustCustomEvent::Instance->SendMaxRevEvent(adUnitId, info);
    AppmetricaAnalytics::ReportRevenue_Applovin(info, names.appMetrica);
    ByteBrewCustom::AdRevEvent(names.byteBrew, "AppLovin", adUnitId, info.placement, info.revenue);
}

}  // namespace trailbus
