/*
 * Turns an ad revenue report into one event log record, adding the network and unit keys only when
 * they have text, so absent details do not appear as empty strings.
 */
#include "services/telemetry/Adjust.h"

#include "services/telemetry/EventLog.h"

namespace trailbus {

void Adjust::TrackAdRevenue(const AdRevenue& record) {
    nlohmann::ordered_json params = {
        {"source", record.source}, {"revenue", record.revenue}, {"currency", record.currency}};
    if (!record.network.empty()) params["network"] = record.network;
    if (!record.unit.empty()) params["unit"] = record.unit;
    log_.Write("adjust", "ad_revenue", std::move(params));
}

}  // namespace trailbus
