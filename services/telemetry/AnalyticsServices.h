#pragma once

#include "engine/core/Component.h"
#include "services/telemetry/Adjust.h"
#include "services/telemetry/AnalyticsConfig.h"
#include "services/telemetry/AppMetrica.h"
#include "services/telemetry/ByteBrew.h"
#include "services/telemetry/EventLog.h"
#include "services/telemetry/FirebaseAnalytics.h"
#include "services/telemetry/FirebaseRemoteConfig.h"
#include "services/telemetry/GameAnalytics.h"

#include <map>
#include <memory>
#include <string>

namespace trailbus {

// The five analytics services, the remote configuration service and the log of every call they receive.
// Created once by the app before the first scene and kept across scene loads; the game's wrappers reach it
// through `Instance` and skip their call when it is absent.
class AnalyticsServices : public engine::Component {
public:
    // Set when the component wakes, cleared when it is destroyed.
    static AnalyticsServices* Instance;

    AnalyticsConfig config;  // read once, when the component wakes

    void Awake() override;
    void OnDestroy() override;

    // Valid from Awake until the component is destroyed.
    EventLog& eventLog() { return *eventLog_; }
    FirebaseAnalytics& firebase() { return *firebase_; }
    AppMetrica& appMetrica() { return *appMetrica_; }
    Adjust& adjust() { return *adjust_; }
    ByteBrew& byteBrew() { return *byteBrew_; }
    GameAnalytics& gameAnalytics() { return *gameAnalytics_; }
    FirebaseRemoteConfig& remoteConfig() { return *remoteConfig_; }

    // A value the remote configuration service holds, read by its next fetch; before the component
    // wakes it is kept for the service it will start (tools and tests).
    void SetRemoteValue(const std::string& key, const std::string& value);

private:
    std::map<std::string, std::string> earlyRemoteValues_;
    std::unique_ptr<EventLog> eventLog_;
    std::unique_ptr<FirebaseAnalytics> firebase_;
    std::unique_ptr<AppMetrica> appMetrica_;
    std::unique_ptr<Adjust> adjust_;
    std::unique_ptr<ByteBrew> byteBrew_;
    std::unique_ptr<GameAnalytics> gameAnalytics_;
    std::unique_ptr<FirebaseRemoteConfig> remoteConfig_;
};

}  // namespace trailbus
