/*
 * Writes AppMetrica events and ad revenue as records in the shared event log.
 */
#include "services/telemetry/AppMetrica.h"

#include "services/telemetry/EventLog.h"

namespace trailbus {

void AppMetrica::ReportEvent(std::string_view name, std::string_view json) {
    // The caller's JSON text is stored as one value under "json"; it is not parsed or merged into
    // the record.
    log_.Write("appmetrica", name, {{"json", json}});
}

void AppMetrica::ReportAdRevenue(const AdRevenue& record) {
    nlohmann::ordered_json params = {{"revenue", record.revenue},
                                     {"currency", record.currency},
                                     {"ad_type", record.adType},
                                     {"ad_network", record.adNetwork},
                                     {"ad_unit_id", record.adUnitId}};
    // The key is left out only when no placement was given; one that is present but empty is still
    // written.
    if (record.placement) params["placement"] = *record.placement;
    log_.Write("appmetrica", "ad_revenue", std::move(params));
}

}  // namespace trailbus
