#pragma once

#include "engine/core/Log.h"
#include "services/telemetry/DependencyStatus.h"
#include "services/telemetry/FirebaseConsent.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace trailbus {

class EventLog;

// Our stand-in for Firebase: each call becomes one "firebase" record. Settings are recorded under
// names no game event uses (set_consent, set_user_property, set_analytics_collection, set_log_level).
class FirebaseAnalytics {
public:
    static constexpr std::string_view UserPropertySignUpMethod = "sign_up_method";

    // `log` must outlive the client; `dependencyAnswer` is what every dependency check answers.
    FirebaseAnalytics(EventLog& log, DependencyStatus dependencyAnswer)
        : log_(log), dependencyAnswer_(dependencyAnswer) {}

    DependencyStatus CheckAndFixDependencies() const { return dependencyAnswer_; }

    // Sent whatever the hub's state: the hub decides whether to call.
    void LogEvent(std::string_view name,
                  nlohmann::ordered_json parameters = nlohmann::ordered_json::object());
    void SetAnalyticsCollectionEnabled(bool enabled);
    void SetUserProperty(std::string_view name, std::string_view value);
    void SetConsent(const ConsentMap& consent);
    void SetLogLevel(engine::LogLevel level);

private:
    EventLog& log_;
    DependencyStatus dependencyAnswer_;
};

}  // namespace trailbus
