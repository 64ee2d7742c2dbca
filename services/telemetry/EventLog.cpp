/*
 * Stamps each service call with frame and time, writes it as one JSON line if a file is open, and
 * then keeps it in memory. The line is built before the record is moved into the list. A failed
 * write closes the file, which makes later calls skip the file step.
 */
#include "services/telemetry/EventLog.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <cerrno>
#include <cmath>
#include <cstring>

namespace trailbus {

namespace {

using Json = nlohmann::ordered_json;

// Single-line JSON with a space after every colon and comma. Text that is not valid UTF-8 is
// written with replacement characters rather than refused.
void AppendJson(std::string& out, const Json& value) {
    // Written by hand because dump() without indentation puts no spaces after separators:
    // {"a":[1,2]} comes out here as {"a": [1, 2]}.
    if (value.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!first) out += ", ";
            first = false;
            // Dumping the key as a JSON string adds its quotes and escapes.
            out += Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
            out += ": ";
            AppendJson(out, member);
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        for (size_t i = 0; i < value.size(); ++i) {
            if (i > 0) out += ", ";
            AppendJson(out, value[i]);
        }
        out += ']';
    } else {
        out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

}  // namespace

bool EventLog::OpenFile(const std::filesystem::path& path) {
    path_ = path;
    file_.open(path, std::ios::out | std::ios::app);
    return file_.is_open();
}

void EventLog::Write(std::string_view service, std::string_view event, nlohmann::ordered_json params) {
    // Rounds to the millisecond: 5.2004 becomes 5200.4, then 5200, then 5.2.
    EventRecord record{time_.frameCount(), std::round(time_.time() * 1000.0) / 1000.0, std::string(service),
                       std::string(event), std::move(params)};
    if (file_.is_open()) {
        // Cleared so that the message below cannot blame an error left by an earlier call.
        errno = 0;
        // The flush in endl brings a full disk to light in the stream state tested next.
        file_ << ToJsonLine(record) << std::endl;
        // Writing on after a failed line would leave half a line in the middle of the file.
        if (!file_) {
            log_.Errorf(
                "Cannot write analytics events to {} ({}); from \"{}\" on they are kept in memory only.",
                path_.string(), errno != 0 ? std::strerror(errno) : "write failed", record.event);
            file_.close();
        }
    }
    records_.push_back(std::move(record));
}

bool EventLog::Contains(std::string_view event, std::string_view service) const {
    for (const EventRecord& record : records_) {
        if (record.event == event && (service.empty() || record.service == service)) return true;
    }
    return false;
}

std::string EventLog::ToJsonLine(const EventRecord& record) {
    Json line;
    // ordered_json keeps insertion order, so these assignments fix the order of the keys in the
    // line.
    line["frame"] = record.frame;
    line["t"] = record.t;
    line["service"] = record.service;
    line["event"] = record.event;
    line["params"] = record.params;
    std::string out;
    AppendJson(out, line);
    return out;
}

}  // namespace trailbus
