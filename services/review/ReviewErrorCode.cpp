/*
 * Translates review error codes to text and back by searching one shared table, so both directions
 * agree.
 */
#include "services/review/ReviewErrorCode.h"

#include <array>
#include <utility>

namespace trailbus {

namespace {

// A new code needs a row here and a larger array size; without a row NameOf gives "Unknown", which
// ReviewErrorCodeNamed does not turn back into a code.
constexpr std::array<std::pair<ReviewErrorCode, std::string_view>, 6> kNames{{
    {ReviewErrorCode::NoError, "NoError"},
    {ReviewErrorCode::StoreUnavailable, "StoreUnavailable"},
    {ReviewErrorCode::NetworkUnreachable, "NetworkUnreachable"},
    {ReviewErrorCode::QuotaExceeded, "QuotaExceeded"},
    {ReviewErrorCode::InvalidTicket, "InvalidTicket"},
    {ReviewErrorCode::DialogFailed, "DialogFailed"},
}};

}  // namespace

std::string_view NameOf(ReviewErrorCode code) {
    for (const auto& [known, name] : kNames) {
        if (known == code) return name;
    }
    return "Unknown";
}

std::optional<ReviewErrorCode> ReviewErrorCodeNamed(std::string_view name) {
    for (const auto& [code, known] : kNames) {
        if (known == name) return code;
    }
    return std::nullopt;
}

}  // namespace trailbus
