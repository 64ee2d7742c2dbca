#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Local calendar time as seconds since 1970-01-01 00:00 on the player's own calendar (the local
// date and time read as if they were UTC), so that a day is always 86400 of them and a calendar day
// is a whole number of days. Dates and times are written "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS".
class CalendarTime {
public:
    static constexpr int64_t kDaySeconds = 86400;

    // The calendar day of `localSeconds`, in days since 1970-01-01 (negative before it).
    static int64_t DayOf(int64_t localSeconds);
    static std::string FormatDate(int64_t day);
    static std::string FormatDateTime(int64_t localSeconds);
    // "YYYY-MM-DD" as a day; nothing for anything else, a month or day that does not exist included.
    static std::optional<int64_t> ParseDate(std::string_view text);
    // "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS" as local seconds; a date alone is its midnight.
    static std::optional<int64_t> ParseDateTime(std::string_view text);
};

}  // namespace engine
