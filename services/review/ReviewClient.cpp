/*
 * Forwards each call to the ReviewStore found in the world at that moment, so no pointer to the
 * store is kept between calls.
 */
#include "services/review/ReviewClient.h"

#include "engine/core/World.h"
#include "services/review/ReviewStore.h"

namespace trailbus {

namespace {

// Done from the start, so a caller that waits on isDone needs no special case for a null
// operation.
std::shared_ptr<ReviewOperation> NoStore() {
    auto operation = std::make_shared<ReviewOperation>();
    operation->isDone = true;
    operation->error = ReviewErrorCode::StoreUnavailable;
    return operation;
}

}  // namespace

std::shared_ptr<ReviewOperation> ReviewClient::RequestReviewFlow() {
    ReviewStore* store = world_.FindObjectOfType<ReviewStore>();
    return store ? store->RequestTicket() : NoStore();
}

std::shared_ptr<ReviewOperation> ReviewClient::LaunchReviewFlow(const ReviewTicket& ticket) {
    ReviewStore* store = world_.FindObjectOfType<ReviewStore>();
    return store ? store->Launch(ticket) : NoStore();
}

}  // namespace trailbus
