#include "services/telemetry/firebasecall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/telemetry/AnalyticsServices.h"

#include <string>

namespace trailbus {

firebasecall* firebasecall::Instance = nullptr;

void firebasecall::Awake() {
    world().DontDestroyOnLoad(gameObject());
    if (Instance == nullptr) Instance = this;
    // The check answers on the main thread like any continuation, never in the frame it started.
    Invoke("CheckDependencies", 0.0f, [this] {
        if (AnalyticsServices* services = AnalyticsServices::Instance)
            OnDependencyCheck(services->firebase());
    });
}

void firebasecall::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void firebasecall::OnDependencyCheck(FirebaseAnalytics& firebase) {
    dependencyStatus = firebase.CheckAndFixDependencies();
    if (dependencyStatus == DependencyStatus::Available) {
        InitializeFirebase(firebase);
    } else {
        world().log().Error("Could not resolve all Firebase dependencies: " +
                            std::string(DependencyStatusName(dependencyStatus)));
    }
}

void firebasecall::InitializeFirebase(FirebaseAnalytics& firebase) {
    world().log().Info("Enabling data collection.");
    firebase.SetAnalyticsCollectionEnabled(true);
    world().log().Info("Set user properties.");
    firebase.SetUserProperty(FirebaseAnalytics::UserPropertySignUpMethod, "Google");
    firebaseInitialized = true;
    firebase.SetLogLevel(engine::LogLevel::Error);
}

void firebasecall::Event(std::string_view name) {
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
    if (AnalyticsServices::Instance) AnalyticsServices::Instance->firebase().SetConsent(consentdata);
}

}  // namespace trailbus
