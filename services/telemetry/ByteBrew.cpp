/*
 * Turns each ByteBrew call into an EventLog record filed under "bytebrew", with the arguments as
 * JSON parameters.
 */
#include "services/telemetry/ByteBrew.h"

#include "services/telemetry/EventLog.h"

namespace trailbus {

void ByteBrew::InitializeByteBrew() {
    log_.Write("bytebrew", "initialize", nlohmann::ordered_json::object());
}

void ByteBrew::NewCustomEvent(std::string_view name, nlohmann::ordered_json parameters) {
    log_.Write("bytebrew", name, std::move(parameters));
}

void ByteBrew::TrackAdEvent(ByteBrewAdTypes type, std::string_view sdk, std::string_view unit,
                            std::string_view placement, double revenue) {
    // A braced list of pairs that start with a string becomes a JSON object, and ordered_json
    // keeps its keys in this order.
    log_.Write("bytebrew", "ad",
               {{"type", ByteBrewAdTypeName(type)},
                {"sdk", sdk},
                {"unit", unit},
                {"placement", placement},
                {"revenue", revenue}});
}

}  // namespace trailbus
