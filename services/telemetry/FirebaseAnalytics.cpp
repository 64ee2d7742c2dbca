/*
 * Turns Firebase calls into "firebase" records, with enums stored by name. Settings are only
 * logged, so disabling collection does not stop later events from being recorded here.
 */
#include "services/telemetry/FirebaseAnalytics.h"

#include "services/telemetry/EventLog.h"

namespace trailbus {

void FirebaseAnalytics::LogEvent(std::string_view name, nlohmann::ordered_json parameters) {
    log_.Write("firebase", name, std::move(parameters));
}

void FirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    log_.Write("firebase", "set_analytics_collection", {{"enabled", enabled}});
}

void FirebaseAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    log_.Write("firebase", "set_user_property", {{"name", name}, {"value", value}});
}

void FirebaseAnalytics::SetConsent(const ConsentMap& consent) {
    // Starting from an object makes an empty consent map record {} rather than null. The map is
    // sorted by ConsentType, so keys come out in enum order however it was filled.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [type, status] : consent)
        params[std::string(ConsentTypeName(type))] = ConsentStatusName(status);
    log_.Write("firebase", "set_consent", std::move(params));
}

void FirebaseAnalytics::SetLogLevel(engine::LogLevel level) {
    log_.Write("firebase", "set_log_level", {{"level", engine::LogLevelName(level)}});
}

}  // namespace trailbus
