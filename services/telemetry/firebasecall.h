#pragma once

#include "engine/core/Component.h"
#include "services/telemetry/DependencyStatus.h"
#include "services/telemetry/FirebaseConsent.h"
#include "services/telemetry/FirebaseRemoteConfig.h"

#include <string_view>

namespace trailbus {

class FirebaseAnalytics;

// The analytics hub: starts Firebase, sends the game's named Firebase events once it is ready, and
// fetches the remote values once per launch, handing them to the ad manager. Created once, kept
// across scene loads.
class firebasecall : public engine::Component {
public:
    // Set by the first instance that wakes; cleared when that instance is destroyed.
    static firebasecall* Instance;

    bool IsTesting = false;  // the remote advert switch is replaced by DoAd
    bool DoAd = false;
    bool MaxBanner = false;      // the remote "IsMaxBanner"
    float AdFrequency = 20.0f;   // the remote "AdFrequency"
    float FirstAdDelay = 30.0f;  // the remote "FirstAdsDelay"
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    bool firebaseInitialized = false;  // events are dropped, not queued, until this is true
    ConsentMap consentdata;

    // Starts the dependency check, which answers on a later frame.
    void Awake() override;
    void OnDestroy() override;

    // Logs "True <name>" or "False <name>"; the event is sent only once Firebase is ready.
    void Event(std::string_view name);
    // Sent with one string parameter once Firebase is ready; logs nothing.
    void Event(std::string_view name, std::string_view parameterName, std::string_view parameterValue);
    // '1' grants every consent kind, any other character denies them all.
    void SendFirebaseConsentDetail(char ad_Personalization);

    // Registers the remote defaults and fetches the values afresh; each step continues on a later
    // frame, and a successful fetch is activated and applied.
    void FetchDataAsync();
    // Hands the activated remote values to the ad manager, in order; a value that is not a whole
    // number stops it there.
    void GetRemoteData();

private:
    void OnDependencyCheck(FirebaseAnalytics& firebase);
    void InitializeFirebase(FirebaseAnalytics& firebase);
    void OnFetched(FirebaseRemoteConfig::TaskStatus status);
    bool ReadBool(const FirebaseRemoteConfig& remote, std::string_view key);
    FirebaseRemoteConfig* RemoteConfig() const;
};

}  // namespace trailbus
