/*
 * Forwards the game's progression, ad and error events, and the start-up call, unchanged to the
 * GameAnalytics client reached through AnalyticsServices::Instance. The pointer is tested on each
 * call, so a call made while it is null is dropped, not queued.
 */
#include "services/telemetry/GameAnalyticsEvents.h"

#include "services/telemetry/AnalyticsServices.h"

namespace trailbus {

void GameAnalyticsEvents::Initialize() {
    // A skipped start-up is not remembered, so it does not happen by itself once the services
    // appear.
    if (AnalyticsServices::Instance) AnalyticsServices::Instance->gameAnalytics().Initialize();
}

void GameAnalyticsEvents::NewProgressionEvent(GAProgressionStatus status, std::string_view text) {
    if (AnalyticsServices::Instance)
        AnalyticsServices::Instance->gameAnalytics().NewProgressionEvent(status, text);
}

void GameAnalyticsEvents::NewAdEvent(GAAdAction action, GAAdType adType, std::string_view sdkName,
                                     std::string_view placement) {
    if (AnalyticsServices::Instance)
        AnalyticsServices::Instance->gameAnalytics().NewAdEvent(action, adType, sdkName, placement);
}

void GameAnalyticsEvents::NewErrorEvent(GAErrorSeverity severity, std::string_view text) {
    if (AnalyticsServices::Instance)
        AnalyticsServices::Instance->gameAnalytics().NewErrorEvent(severity, text);
}

}  // namespace trailbus
