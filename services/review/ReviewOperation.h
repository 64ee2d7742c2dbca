#pragma once

#include "services/review/ReviewErrorCode.h"

#include <cstdint>

namespace trailbus {

// A review ticket: the store's leave to show its review dialog once.
struct ReviewTicket {
    uint64_t id = 0;
};

// One asynchronous answer of the store's review flow, filled in on a later frame: wait until
// isDone, then read error (and, for a ticket request, ticket).
struct ReviewOperation {
    bool isDone = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    ReviewTicket ticket;
};

}  // namespace trailbus
