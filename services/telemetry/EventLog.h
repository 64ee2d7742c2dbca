#pragma once

#include "services/telemetry/EventRecord.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Log;
class Time;
}  // namespace engine

namespace trailbus {

// Every call the analytics clients receive, in call order: kept in memory for tools and tests, and
// appended to a file of JSON lines when one is open, each line flushed as it is written so that a
// crash keeps everything written before it. A line that cannot be written (a full disk) is reported
// once, and the file is closed: the records from then on stay in memory only.
class EventLog {
public:
    // `time` stamps each record; `log` hears of a failed write. Both must outlive the event log.
    EventLog(const engine::Time& time, engine::Log& log) : time_(time), log_(log) {}

    // Appends to the file, creating it if needed; false when it cannot be opened for writing, and
    // the records then stay in memory only.
    bool OpenFile(const std::filesystem::path& path);

    void Write(std::string_view service, std::string_view event, nlohmann::ordered_json params);

    const std::vector<EventRecord>& records() const { return records_; }
    // Forgets the records kept in memory; the file keeps them.
    void Clear() { records_.clear(); }
    // Whether the event was recorded since the last Clear, by any service when `service` is empty.
    bool Contains(std::string_view event, std::string_view service = {}) const;

    // {"frame": 312, "t": 5.2, "service": "firebase", "event": "...", "params": {}}, without a newline.
    static std::string ToJsonLine(const EventRecord& record);

private:
    const engine::Time& time_;
    engine::Log& log_;
    std::vector<EventRecord> records_;
    std::filesystem::path path_;
    std::ofstream file_;
};

}  // namespace trailbus
