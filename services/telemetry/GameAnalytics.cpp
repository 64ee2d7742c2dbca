/*
 * Turns GameAnalytics calls into "gameanalytics" records in the EventLog. Enum arguments are
 * written as their names, so a record can be read without knowing the numeric values.
 */
#include "services/telemetry/GameAnalytics.h"

#include "services/telemetry/EventLog.h"

namespace trailbus {

void GameAnalytics::Initialize() {
    log_.Write("gameanalytics", "initialize", nlohmann::ordered_json::object());
}

void GameAnalytics::NewProgressionEvent(GAProgressionStatus status, std::string_view text) {
    log_.Write("gameanalytics", "progression", {{"status", GAProgressionStatusName(status)}, {"text", text}});
}

void GameAnalytics::NewAdEvent(GAAdAction action, GAAdType adType, std::string_view sdk,
                               std::string_view placement) {
    // The keys appear in the record in this order, since ordered_json keeps insertion order.
    log_.Write("gameanalytics", "ad",
               {{"action", GAAdActionName(action)},
                {"adType", GAAdTypeName(adType)},
                {"sdk", sdk},
                {"placement", placement}});
}

void GameAnalytics::NewErrorEvent(GAErrorSeverity severity, std::string_view text) {
    log_.Write("gameanalytics", "error", {{"severity", GAErrorSeverityName(severity)}, {"text", text}});
}

}  // namespace trailbus
