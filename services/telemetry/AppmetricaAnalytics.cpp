/*
 * Turns game events and ad revenue into AppMetrica calls made through the shared AnalyticsServices
 * instance. Custom events are assembled as text in a static buffer that is refilled for each event
 * sent. The two ad-revenue entry points reduce their input to the same few values and hand them to
 * one common routine, which builds the record in US dollars.
 */
#include "services/telemetry/AppmetricaAnalytics.h"

#include "services/telemetry/AnalyticsServices.h"

#include <algorithm>
#include <cctype>

namespace trailbus {

std::string AppmetricaAnalytics::builder_;

namespace {

// App-open ads have no type name of their own here and share "other" with values outside the enum.
std::string_view AdTypeOf(AppmetricaAnalytics::AdFormat format) {
    using AdFormat = AppmetricaAnalytics::AdFormat;
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::MREC:
            return "mrec";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::NativeAd:
            return "native";
        case AdFormat::AppOpen:
            return "other";
    }
    return "other";
}

}  // namespace

void AppmetricaAnalytics::ReportCustomEvent(AnalyticsType type, const std::vector<std::string>& data) {
    AnalyticsServices* services = AnalyticsServices::Instance;
    // The empty check also protects data.back() and data.size() - 1 below.
    if (!services || data.empty()) return;
    builder_.clear();
    // Each value but the last opens an object keyed by it, and one brace per opened object closes
    // them at the end: a, b, c give {"a":{"b":"c"}}.
    for (size_t i = 0; i + 1 < data.size(); ++i) builder_.append("{\"").append(data[i]).append("\":");
    builder_.append("\"").append(data.back()).append("\"");
    builder_.append(data.size() - 1, '}');
    services->appMetrica().ReportEvent(type == AnalyticsType::Extras ? "Extras" : "GameData", builder_);
}

void AppmetricaAnalytics::ReportRevenue_Applovin(const MaxAdInfo& impression, AdFormat format,
                                                 std::string_view placement) {
    ReportRevenue(impression.revenue, format, impression.network, impression.adUnitId, placement);
}

void AppmetricaAnalytics::ReportRevenue_Admob(const std::optional<AdmobAdValue>& value, AdFormat format,
                                              std::string_view adUnitId, std::string_view placement) {
    if (!value) return;
    ReportRevenue(value->Revenue(), format, "Admob_Native", adUnitId, placement);
}

void AppmetricaAnalytics::ReportRevenue(double revenue, AdFormat format, std::string_view network,
                                        std::string_view adUnitId, std::string_view placement) {
    AnalyticsServices* services = AnalyticsServices::Instance;
    if (!services) return;
    AppMetrica::AdRevenue record{
        revenue,     "USD", std::string(AdTypeOf(format)), std::string(network), std::string(adUnitId),
        std::nullopt};
    // An empty placement leaves the field as nullopt rather than as an empty string.
    if (!placement.empty() && (format == AdFormat::Interstitial || format == AdFormat::Rewarded)) {
        std::string lower(placement);
        // tolower is undefined for negative char values, hence the unsigned char parameter.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        record.placement = std::move(lower);
    }
    services->appMetrica().ReportAdRevenue(record);
}

}  // namespace trailbus
