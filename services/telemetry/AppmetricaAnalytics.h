#pragma once

#include "services/telemetry/AdmobAdValue.h"
#include "services/telemetry/MaxAdInfo.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trailbus {

// The game's AppMetrica reports: custom events as nested JSON text and ad-revenue records. Every
// call is skipped when the analytics services are absent. Main thread only: the text builder is
// one shared buffer.
class AppmetricaAnalytics {
public:
    enum class AdFormat { Banner = 0, MREC = 1, Interstitial = 2, Rewarded = 3, AppOpen = 4, NativeAd = 5 };
    enum class AnalyticsType { Extras = 0, GameData = 1 };

    // Sends the event named after `type` with {"v1":{"v2":..."vn"}}; one value is sent as just that
    // value in quotes, no values send nothing. Values go in as they are, without escaping.
    static void ReportCustomEvent(AnalyticsType type, const std::vector<std::string>& data);
    // A placement name is kept, in lower case, only for interstitial and rewarded formats.
    static void ReportRevenue_Applovin(const MaxAdInfo& impression, AdFormat format,
                                       std::string_view placement = {});
    // Nothing is sent when `value` is absent.
    static void ReportRevenue_Admob(const std::optional<AdmobAdValue>& value, AdFormat format,
                                    std::string_view adUnitId, std::string_view placement = {});

private:
    static void ReportRevenue(double revenue, AdFormat format, std::string_view network,
                              std::string_view adUnitId, std::string_view placement);

    static std::string builder_;
};

}  // namespace trailbus
