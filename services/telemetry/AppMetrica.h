#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trailbus {

class EventLog;

// Our stand-in for AppMetrica: each call becomes one "appmetrica" record.
class AppMetrica {
public:
    struct AdRevenue {
        double revenue = 0.0;
        std::string currency;
        std::string adType;  // banner, mrec, interstitial, rewarded, native or other
        std::string adNetwork;
        std::string adUnitId;
        std::optional<std::string> placement;
    };

    // `log` must outlive the client.
    explicit AppMetrica(EventLog& log) : log_(log) {}

    // `json` is recorded as the text it is, under the parameter "json".
    void ReportEvent(std::string_view name, std::string_view json);
    void ReportAdRevenue(const AdRevenue& record);

private:
    EventLog& log_;
};

}  // namespace trailbus
