/*
 * Queues every answer with a due time and delivers it from Update, so callers hold an unfinished
 * operation until then. RequestTicket issues an id and Launch consumes it. The configured outcome
 * is copied when the call is made, so changing it later does not affect answers already queued.
 */
#include "services/review/ReviewStore.h"

#include "engine/core/World.h"
#include "engine/platform/Device.h"

#include <algorithm>

namespace trailbus {

void ReviewStore::Succeed() {
    requestAnswer_ = ReviewErrorCode::NoError;
    launchAnswer_ = ReviewErrorCode::NoError;
}

void ReviewStore::FailRequests(ReviewErrorCode code) {
    requestAnswer_ = code;
}

void ReviewStore::FailLaunches(ReviewErrorCode code) {
    launchAnswer_ = code;
}

std::shared_ptr<ReviewOperation> ReviewStore::RequestTicket() {
    ReviewTicket ticket;
    if (requestAnswer_ == ReviewErrorCode::NoError) {
        // Ids start at 1, so a default ticket with id 0 is never among the open ones.
        ticket.id = ++lastTicket_;
        openTickets_.push_back(ticket.id);
    }
    return Answer(answerSeconds, requestAnswer_, ticket, false);
}

std::shared_ptr<ReviewOperation> ReviewStore::Launch(const ReviewTicket& ticket) {
    const auto open = std::find(openTickets_.begin(), openTickets_.end(), ticket.id);
    if (open == openTickets_.end()) return Answer(answerSeconds, ReviewErrorCode::InvalidTicket, {}, false);
    // The ticket is used up before the outcome is looked at, so a failed launch needs a new ticket
    // too.
    openTickets_.erase(open);
    const bool shown = launchAnswer_ == ReviewErrorCode::NoError;
    // With the default times, a launch at 10.0 s is answered from 11.5 s on if the dialog
    // succeeds, but from 10.4 s on if it fails.
    return Answer(shown ? dialogSeconds : answerSeconds, launchAnswer_, {}, shown);
}

std::shared_ptr<ReviewOperation> ReviewStore::Answer(float seconds, ReviewErrorCode error,
                                                     ReviewTicket ticket, bool thanks) {
    auto operation = std::make_shared<ReviewOperation>();
    pending_.push_back({world().time().unscaledTime() + seconds, operation, error, ticket, thanks});
    return operation;
}

void ReviewStore::Update() {
    const double now = world().time().unscaledTime();
    for (size_t i = 0; i < pending_.size();) {
        Pending& answer = pending_[i];
        if (answer.due > now) {
            ++i;
            continue;
        }
        // The results are filled in before isDone, the flag that tells the caller to read them.
        answer.operation->error = answer.error;
        answer.operation->ticket = answer.ticket;
        answer.operation->isDone = true;
        if (answer.thanks) world().device().ShowToast("Thank you for rating Trailbus!");
        // Erasing moves the next answer to index i, so i is not advanced; the reference `answer`
        // must not be used after this.
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace trailbus
