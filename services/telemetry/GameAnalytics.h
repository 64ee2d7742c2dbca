#pragma once

#include "services/telemetry/GameAnalyticsTypes.h"

#include <string_view>

namespace trailbus {

class EventLog;

// Our stand-in for GameAnalytics: each call becomes one "gameanalytics" record; its start-up is
// recorded as "initialize".
class GameAnalytics {
public:
    // `log` must outlive the client.
    explicit GameAnalytics(EventLog& log) : log_(log) {}

    void Initialize();
    void NewProgressionEvent(GAProgressionStatus status, std::string_view text);
    void NewAdEvent(GAAdAction action, GAAdType adType, std::string_view sdk, std::string_view placement);
    void NewErrorEvent(GAErrorSeverity severity, std::string_view text);

private:
    EventLog& log_;
};

}  // namespace trailbus
