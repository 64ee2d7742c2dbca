/*
 * Turns dates into day numbers and back with integer arithmetic alone, without the C library's
 * time zones. The parsers walk a position through the text: Digits and Expect move it on when they
 * match, and ReadDate joins their results into a day. ParseDate and ParseDateTime then decide what
 * may follow the date. Formatting goes the other way, flooring seconds to a day before splitting
 * it into year, month and day.
 */
#include "engine/platform/CalendarTime.h"

#include <fmt/format.h>

#include <charconv>

namespace engine {
namespace {

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t year, int month, int day) {
    // Years are counted from March here, which puts the leap day at the very end of a year;
    // January and February belong to the year before.
    year -= month <= 2 ? 1 : 0;
    // C++ division truncates toward zero, so negative years are shifted first to round down: year
    // -1 gives era -1, not 0.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    // March is month 0. The fraction gives the days before a month: 0 for March, 31 for April, 61
    // for May.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    // For 2000-03-01 this is 5 * 146097 + 0 - 719468 = 11017.
    return era * 146097 + dayOfEra - 719468;
}

struct Civil {
    int64_t year;
    int month;
    int day;
};

// The inverse of DaysFromCivil, using the same eras and years that start in March.
Civil CivilFromDays(int64_t days) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters on the era's final
    // day: 146096 gives 145999 / 365 = 399, where without it the year would be 400.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // January and February close a year counted from March, so they get the next calendar year.
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// Exactly `digits` decimal digits at `at`, moved past them.
std::optional<int> Digits(std::string_view text, size_t& at, size_t digits) {
    // On failure the position stays where it was.
    if (at + digits > text.size()) return std::nullopt;
    int value = 0;
    for (size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    at += digits;
    return value;
}

bool Expect(std::string_view text, size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

// Rounds down where plain division rounds toward zero: -1 by 86400 gives -1, not 0.
int64_t FloorDiv(int64_t value, int64_t by) {
    return value / by - (value % by != 0 && (value < 0) != (by < 0) ? 1 : 0);
}

std::optional<int64_t> ReadDate(std::string_view text, size_t& at) {
    const std::optional<int> year = Digits(text, at, 4);
    if (!year || !Expect(text, at, '-')) return std::nullopt;
    const std::optional<int> month = Digits(text, at, 2);
    if (!month || !Expect(text, at, '-')) return std::nullopt;
    const std::optional<int> day = Digits(text, at, 2);
    if (!day || *month < 1 || *month > 12 || *day < 1) return std::nullopt;
    const int64_t days = DaysFromCivil(*year, *month, *day);
    // A day past the month's end comes back as another date.
    const Civil back = CivilFromDays(days);
    // For example, 2023-02-30 comes back as 2023-03-02 and is refused.
    if (back.year != *year || back.month != *month || back.day != *day) return std::nullopt;
    return days;
}

}  // namespace

int64_t CalendarTime::DayOf(int64_t localSeconds) {
    return FloorDiv(localSeconds, kDaySeconds);
}

std::string CalendarTime::FormatDate(int64_t day) {
    const Civil civil = CivilFromDays(day);
    return fmt::format("{:04}-{:02}-{:02}", civil.year, civil.month, civil.day);
}

std::string CalendarTime::FormatDateTime(int64_t localSeconds) {
    const int64_t day = DayOf(localSeconds);
    // Stays within 0 to 86399 before 1970 too, as the day is floored: -1 becomes 23:59:59 on
    // 1969-12-31.
    const int64_t second = localSeconds - day * kDaySeconds;
    return fmt::format("{} {:02}:{:02}:{:02}", FormatDate(day), second / 3600, second / 60 % 60, second % 60);
}

std::optional<int64_t> CalendarTime::ParseDate(std::string_view text) {
    size_t at = 0;
    const std::optional<int64_t> day = ReadDate(text, at);
    if (!day || at != text.size()) return std::nullopt;
    return day;
}

std::optional<int64_t> CalendarTime::ParseDateTime(std::string_view text) {
    size_t at = 0;
    const std::optional<int64_t> day = ReadDate(text, at);
    if (!day) return std::nullopt;
    if (at == text.size()) return *day * kDaySeconds;
    if (!Expect(text, at, ' ')) return std::nullopt;
    const std::optional<int> hours = Digits(text, at, 2);
    if (!hours || !Expect(text, at, ':')) return std::nullopt;
    const std::optional<int> minutes = Digits(text, at, 2);
    if (!minutes) return std::nullopt;
    int seconds = 0;
    if (at < text.size()) {
        // Once minutes are followed by more text, that must be a colon and two digits.
        const std::optional<int> read = Expect(text, at, ':') ? Digits(text, at, 2) : std::nullopt;
        if (!read) return std::nullopt;
        seconds = *read;
    }
    // 24:00 and a leap second written as :60 are refused.
    if (at != text.size() || *hours > 23 || *minutes > 59 || seconds > 59) return std::nullopt;
    return *day * kDaySeconds + *hours * 3600 + *minutes * 60 + seconds;
}

}  // namespace engine
