#pragma once

#include "services/telemetry/AdjustAttribution.h"

#include <string>

namespace trailbus {

class EventLog;

// Our stand-in for Adjust: ad revenue becomes one "adjust" record; the attribution it answers is
// whatever was last set (empty until then).
class Adjust {
public:
    struct AdRevenue {
        std::string source;
        double revenue = 0.0;
        std::string currency;
        std::string network;  // left out of the record when empty
        std::string unit;     // left out of the record when empty
    };

    // `log` must outlive the client.
    explicit Adjust(EventLog& log) : log_(log) {}

    void TrackAdRevenue(const AdRevenue& record);

    const AdjustAttribution& GetAttribution() const { return attribution_; }
    // What the attribution service would have found for this install (tools and tests).
    void SetAttribution(AdjustAttribution attribution) { attribution_ = std::move(attribution); }

private:
    EventLog& log_;
    AdjustAttribution attribution_;
};

}  // namespace trailbus
