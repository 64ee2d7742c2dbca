/*
 * Builds the event log, the analytics clients that write to it and the remote configuration when
 * the component wakes, and publishes them through Instance. Remote values set earlier wait in a
 * map and are handed over at the end of Awake.
 */
#include "services/telemetry/AnalyticsServices.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/WebRequests.h"

#include <cerrno>
#include <cstring>

namespace trailbus {

AnalyticsServices* AnalyticsServices::Instance = nullptr;

void AnalyticsServices::Awake() {
    TB_CHECK(Instance == nullptr, "AnalyticsServices is created once, by the app at start-up");
    Instance = this;
    world().DontDestroyOnLoad(gameObject());
    // The log comes first because each analytics client below is given a reference to it.
    eventLog_ = std::make_unique<EventLog>(world().time(), world().log());
    // An empty path is a valid choice and logs nothing; a file that cannot be opened is reported,
    // and start-up goes on.
    if (!config.eventsFile.empty() && !eventLog_->OpenFile(config.eventsFile)) {
        world().log().Errorf(
            "Cannot append analytics events to {} ({}); they are kept in memory only. "
            "Pass --events with a writable file.",
            config.eventsFile.string(), std::strerror(errno));
    }
    firebase_ = std::make_unique<FirebaseAnalytics>(*eventLog_, config.firebaseDependency);
    appMetrica_ = std::make_unique<AppMetrica>(*eventLog_);
    adjust_ = std::make_unique<Adjust>(*eventLog_);
    byteBrew_ = std::make_unique<ByteBrew>(*eventLog_);
    gameAnalytics_ = std::make_unique<GameAnalytics>(*eventLog_);
    remoteConfig_ = std::make_unique<FirebaseRemoteConfig>(world().web(), config.remoteConfigSource);
    for (const auto& [key, value] : earlyRemoteValues_) remoteConfig_->SetServerValue(key, value);
    earlyRemoteValues_.clear();
}

void AnalyticsServices::SetRemoteValue(const std::string& key, const std::string& value) {
    // The existence of remoteConfig_ tells whether Awake has run; before that, setting a key twice
    // keeps only the last value.
    if (remoteConfig_)
        remoteConfig_->SetServerValue(key, value);
    else
        earlyRemoteValues_[key] = value;
}

void AnalyticsServices::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace trailbus
