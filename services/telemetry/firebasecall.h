#pragma once

#include "engine/core/Component.h"
#include "services/telemetry/DependencyStatus.h"
#include "services/telemetry/FirebaseConsent.h"

#include <string_view>

namespace trailbus {

class FirebaseAnalytics;

// The analytics hub: starts Firebase and sends the game's named Firebase events once it is ready.
// Created once, kept across scene loads.
class firebasecall : public engine::Component {
public:
    // Set by the first instance that wakes; cleared when that instance is destroyed.
    static firebasecall* Instance;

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

private:
    void OnDependencyCheck(FirebaseAnalytics& firebase);
    void InitializeFirebase(FirebaseAnalytics& firebase);
};

}  // namespace trailbus
