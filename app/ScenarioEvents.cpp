/*
 * Answers a script's questions about logged analytics events. Check searches the records for an
 * event, optionally from one service, and returns nothing when the expectation holds or a Mismatch
 * of wanted and found text when it does not. Clear empties the same log, so later checks see only
 * what came afterwards.
 */
#include "app/ScenarioEvents.h"

#include "services/telemetry/AnalyticsServices.h"

#include <fmt/format.h>

namespace app {
namespace {

constexpr size_t kEventsShown = 8;

// Without a service, a record from any service counts.
bool Matches(const trailbus::EventRecord& record, std::string_view event,
             const std::optional<std::string>& service) {
    return record.event == event && (!service || record.service == *service);
}

// The last few events, newest last, so a failed expect shows what happened instead.
std::string Recent(const std::vector<trailbus::EventRecord>& records) {
    if (records.empty()) return "no events since the last events clear";
    std::string list;
    // With 12 records this is 4, so records 4 to 11 are listed behind a leading "..., ".
    size_t first = records.size() > kEventsShown ? records.size() - kEventsShown : 0;
    for (size_t i = first; i < records.size(); ++i) {
        if (!list.empty()) list += ", ";
        list += fmt::format("{} ({})", records[i].event, records[i].service);
    }
    return fmt::format("not logged; last events: {}{}", first > 0 ? "..., " : "", list);
}

}  // namespace

// Does nothing before the services exist, as there are no records to drop yet.
void ScenarioEvents::Clear() {
    if (trailbus::AnalyticsServices* services = trailbus::AnalyticsServices::Instance)
        services->eventLog().Clear();
}

std::optional<Mismatch> ScenarioEvents::Check(std::string_view event,
                                              const std::optional<std::string>& service, bool logged) {
    std::string wanted =
        fmt::format("{}event {}{}", logged ? "" : "no ", event, service ? " from " + *service : "");
    trailbus::AnalyticsServices* services = trailbus::AnalyticsServices::Instance;
    if (!services) {
        // Without services nothing was logged, so expecting no event holds and expecting one
        // fails.
        if (!logged) return std::nullopt;
        return Mismatch{wanted, "no analytics services are running (they start with the first frame)"};
    }
    const std::vector<trailbus::EventRecord>& records = services->eventLog().records();
    // The first match settles either question: it satisfies a wanted event, or is reported as the
    // one that should be absent.
    for (const trailbus::EventRecord& record : records) {
        if (!Matches(record, event, service)) continue;
        if (logged) return std::nullopt;
        return Mismatch{
            wanted, fmt::format("{} logged by {} at frame {}", record.event, record.service, record.frame)};
    }
    if (!logged) return std::nullopt;
    return Mismatch{wanted, Recent(records)};
}

}  // namespace app
