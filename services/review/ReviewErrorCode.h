#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace trailbus {

// How the store's review flow answers a request for a review ticket or a launch of the dialog.
enum class ReviewErrorCode : uint8_t {
    NoError,
    StoreUnavailable,    // no store on this device to review in
    NetworkUnreachable,  // the store could not be reached
    QuotaExceeded,       // the store shows its dialog only so often
    InvalidTicket,       // the ticket was not issued by the store, or was used already
    DialogFailed,        // the dialog could not be shown
};

// The code's identifier, as analytics events carry it: "QuotaExceeded".
std::string_view NameOf(ReviewErrorCode code);
// The code of that identifier; nothing for any other text.
std::optional<ReviewErrorCode> ReviewErrorCodeNamed(std::string_view name);

}  // namespace trailbus
