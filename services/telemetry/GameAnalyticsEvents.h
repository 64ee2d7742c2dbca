#pragma once

#include "services/telemetry/GameAnalyticsTypes.h"

#include <string_view>

namespace trailbus {

// The game's direct GameAnalytics calls. Each is skipped when the analytics services are absent.
class GameAnalyticsEvents {
public:
    // Called once by the first scene.
    static void Initialize();
    static void NewProgressionEvent(GAProgressionStatus status, std::string_view text);
    static void NewAdEvent(GAAdAction action, GAAdType adType, std::string_view sdkName,
                           std::string_view placement);
    static void NewErrorEvent(GAErrorSeverity severity, std::string_view text);
};

}  // namespace trailbus
