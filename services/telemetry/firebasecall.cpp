/*
 * Brings Firebase up in stages and passes the fetched remote values to the static fields of
 * AdsManager. Control runs from Awake through the dependency check to InitializeFirebase, then
 * through defaults, fetch and activation to GetRemoteData, with zero-delay Invoke calls between
 * the stages. A failed dependency check ends the chain before events are enabled or values are
 * fetched. The stages look the service up again and check for null rather than hold a pointer
 * across frames.
 */
#include "services/telemetry/firebasecall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/ads/AdsManager.h"
#include "services/telemetry/AnalyticsServices.h"

#include <string>

namespace trailbus {

firebasecall* firebasecall::Instance = nullptr;

void firebasecall::Awake() {
    world().DontDestroyOnLoad(gameObject());
    // The first instance to wake keeps the role; a later one does not replace it.
    if (Instance == nullptr) Instance = this;
    // The check answers on the main thread like any continuation, never in the frame it started.
    Invoke("CheckDependencies", 0.0f, [this] {
        if (AnalyticsServices* services = AnalyticsServices::Instance)
            OnDependencyCheck(services->firebase());
    });
}

void firebasecall::OnDestroy() {
    // A duplicate that is destroyed must not clear the pointer to the instance still in use.
    if (Instance == this) Instance = nullptr;
}

void firebasecall::OnDependencyCheck(FirebaseAnalytics& firebase) {
    dependencyStatus = firebase.CheckAndFixDependencies();
    if (dependencyStatus == DependencyStatus::Available) {
        InitializeFirebase(firebase);
    } else {
        // firebaseInitialized is not set on this path, so both Event overloads keep dropping
        // events and no remote fetch starts from here.
        world().log().Error("Could not resolve all Firebase dependencies: " +
                            std::string(DependencyStatusName(dependencyStatus)));
    }
}

void firebasecall::InitializeFirebase(FirebaseAnalytics& firebase) {
    world().log().Info("Enabling data collection.");
    firebase.SetAnalyticsCollectionEnabled(true);
    world().log().Info("Set user properties.");
    firebase.SetUserProperty(FirebaseAnalytics::UserPropertySignUpMethod, "Google");
    // Set before the fetch starts, so events go out from here on without waiting for the remote
    // values.
    firebaseInitialized = true;
    firebase.SetLogLevel(engine::LogLevel::Error);
    FetchDataAsync();
}

FirebaseRemoteConfig* firebasecall::RemoteConfig() const {
    return AnalyticsServices::Instance ? &AnalyticsServices::Instance->remoteConfig() : nullptr;
}

// Each asynchronous step continues on the main thread at a later frame, as the service's
// continuations do.
void firebasecall::FetchDataAsync() {
    FirebaseRemoteConfig* remote = RemoteConfig();
    if (!remote) return;
    // The three switches get a default, all off. AdFrequency and FirstAdsDelay get none here; when
    // no whole number can be read for them, their fields keep what they held, at first 20 and 30.
    remote->SetDefaultsAsync(
        {{"RemoteAdsOn", false}, {"IsMaxBanner", false}, {"AppOpenNotShowIfInterPresent", false}}, [this] {
            Invoke("FetchRemoteValues", 0.0f, [this] {
                world().log().Info("Fetching data...");
                if (FirebaseRemoteConfig* remote = RemoteConfig()) {
                    // Zero is the cache age accepted, so a recently cached result does not replace
                    // a new fetch.
                    remote->FetchAsync(0, [this](FirebaseRemoteConfig::TaskStatus status) {
                        Invoke("RemoteValuesFetched", 0.0f, [this, status] { OnFetched(status); });
                    });
                }
            });
        });
}

// Logs how the task ended but decides by lastFetchStatus: activation starts on Success whatever
// the task status was, and neither Failure nor Pending touches the advert settings.
void firebasecall::OnFetched(FirebaseRemoteConfig::TaskStatus status) {
    using Status = FirebaseRemoteConfig::TaskStatus;
    engine::Log& log = world().log();
    switch (status) {
        case Status::Canceled:
            log.Info("Fetch canceled.");
            break;
        case Status::Faulted:
            log.Info("Fetch encountered an error.");
            break;
        case Status::Completed:
            log.Info("Fetch completed successfully!");
            break;
    }
    FirebaseRemoteConfig* remote = RemoteConfig();
    if (!remote) return;
    const FirebaseRemoteConfig::ConfigInfo& info = remote->Info();
    switch (info.lastFetchStatus) {
        case FirebaseRemoteConfig::LastFetchStatus::Success:
            // Fetched values do not show up in reads until they are activated, so GetRemoteData
            // has to wait for this continuation.
            remote->ActivateAsync([this] {
                Invoke("RemoteValuesActivated", 0.0f, [this] {
                    if (FirebaseRemoteConfig* activated = RemoteConfig())
                        world().log().Info("Remote data loaded and ready (last fetch time " +
                                           activated->Info().fetchTime + ").");
                    GetRemoteData();
                });
            });
            break;
        case FirebaseRemoteConfig::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == FirebaseRemoteConfig::FetchFailureReason::Throttled)
                log.Info("Fetch throttled until " + info.throttledEndTime);
            else if (info.lastFetchFailureReason == FirebaseRemoteConfig::FetchFailureReason::Error)
                log.Info("Fetch failed for unknown reason");
            break;
        case FirebaseRemoteConfig::LastFetchStatus::Pending:
            log.Info("Latest Fetch call still pending.");
            break;
    }
}

bool firebasecall::ReadBool(const FirebaseRemoteConfig& remote, std::string_view key) {
    bool readable = true;
    // The flag starts true and relies on BooleanValue to clear it for unreadable text; the value
    // is returned either way.
    const bool value = remote.GetValue(key).BooleanValue(&readable);
    if (!readable)
        world().log().Warningf("The remote value {} is not true or false; it is read as false", key);
    return value;
}

// Applies the values one by one with no rollback. If AdFrequency cannot be read, the three
// switches are already in force while both numbers keep their earlier values. With AdFrequency 45
// and an unreadable FirstAdsDelay, 45 is applied and the delay stays as it was.
void firebasecall::GetRemoteData() {
    FirebaseRemoteConfig* remote = RemoteConfig();
    if (!remote) return;
    engine::Log& log = world().log();
    AdsManager::RemoteAdsOn = ReadBool(*remote, "RemoteAdsOn");
    log.Info(std::string("Ads Remote ON: ") + (AdsManager::RemoteAdsOn ? "True" : "False"));
    MaxBanner = ReadBool(*remote, "IsMaxBanner");
    AdsManager::isMaxBanner = MaxBanner;
    // Comes after the log line, which therefore shows the remote answer and not the DoAd override.
    if (IsTesting) AdsManager::RemoteAdsOn = DoAd;
    AdsManager::AppOpenNotShowIfInterPresent = ReadBool(*remote, "AppOpenNotShowIfInterPresent");
    log.Info(std::string("App Open Not Show If Inter Present: ") +
             (AdsManager::AppOpenNotShowIfInterPresent ? "True" : "False"));
    const std::optional<long long> frequency = remote->GetValue("AdFrequency").LongValue();
    if (!frequency) {
        log.Warning(
            "The remote value AdFrequency is not a whole number; it and FirstAdsDelay are not applied");
        return;
    }
    AdFrequency = static_cast<float>(*frequency);
    AdsManager::AdFrequency = AdFrequency;
    const std::optional<long long> firstDelay = remote->GetValue("FirstAdsDelay").LongValue();
    if (!firstDelay) {
        log.Warning("The remote value FirstAdsDelay is not a whole number; it is not applied");
        return;
    }
    FirstAdDelay = static_cast<float>(*firstDelay);
    AdsManager::FirstAdDelay = FirstAdDelay;
}

void firebasecall::Event(std::string_view name) {
    // Logged ahead of the readiness test, so a dropped event still leaves a line.
    world().log().Info((firebaseInitialized ? "True " : "False ") + std::string(name));
    if (firebaseInitialized && AnalyticsServices::Instance)
        AnalyticsServices::Instance->firebase().LogEvent(name);
}

void firebasecall::Event(std::string_view name, std::string_view parameterName,
                         std::string_view parameterValue) {
    if (firebaseInitialized && AnalyticsServices::Instance)
        AnalyticsServices::Instance->firebase().LogEvent(name, {{parameterName, parameterValue}});
}

void firebasecall::SendFirebaseConsentDetail(char ad_Personalization) {
    const ConsentStatus status = ad_Personalization == '1' ? ConsentStatus::Granted : ConsentStatus::Denied;
    for (ConsentType type : {ConsentType::AnalyticsStorage, ConsentType::AdStorage, ConsentType::AdUserData,
                             ConsentType::AdPersonalization}) {
        consentdata[type] = status;
    }
    // Unlike the events, consent does not wait for firebaseInitialized. The map is filled first,
    // so it holds the latest choice even when there is no service to receive it.
    if (AnalyticsServices::Instance) AnalyticsServices::Instance->firebase().SetConsent(consentdata);
}

}  // namespace trailbus
