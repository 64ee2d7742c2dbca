#pragma once

#include "services/telemetry/ByteBrewAdTypes.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace trailbus {

class EventLog;

// Our stand-in for ByteBrew: each call becomes one "bytebrew" record; its start-up is recorded as
// "initialize".
class ByteBrew {
public:
    // `log` must outlive the client.
    explicit ByteBrew(EventLog& log) : log_(log) {}

    void InitializeByteBrew();
    // The parameters are recorded in the order given.
    void NewCustomEvent(std::string_view name, nlohmann::ordered_json parameters);
    void TrackAdEvent(ByteBrewAdTypes type, std::string_view sdk, std::string_view unit,
                      std::string_view placement, double revenue);

private:
    EventLog& log_;
};

}  // namespace trailbus
