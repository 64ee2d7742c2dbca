#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace trailbus {

// One call to an analytics service, as the service received it.
struct EventRecord {
    uint64_t frame = 0;   // the world's frame count when the call was made
    double t = 0.0;       // scaled game time in seconds, to the millisecond
    std::string service;  // "firebase", "appmetrica", "adjust", "bytebrew" or "gameanalytics"
    std::string event;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();  // in the order the caller gave
};

}  // namespace trailbus
