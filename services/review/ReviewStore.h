#pragma once

#include "engine/core/Component.h"
#include "services/review/ReviewErrorCode.h"
#include "services/review/ReviewOperation.h"

#include <memory>
#include <vector>

namespace trailbus {

// The store's side of the in-app review, as this build has it: a stand-in that answers a request
// for a review ticket, and a launch of the review dialog with one, a moment later in real time,
// with success or with the error it was told to give. A successful dialog thanks the player in a
// toast. Created once at start-up and kept across scene loads; main thread only.
class ReviewStore : public engine::Component {
public:
    float answerSeconds = 0.4f;  // real seconds the store takes to answer a request
    float dialogSeconds = 1.5f;  // real seconds the dialog is up before it reports done

    // Every answer from now on: success, or `code` for requests or for launches.
    void Succeed();
    void FailRequests(ReviewErrorCode code);
    void FailLaunches(ReviewErrorCode code);

    std::shared_ptr<ReviewOperation> RequestTicket();
    std::shared_ptr<ReviewOperation> Launch(const ReviewTicket& ticket);

    void Update() override;

private:
    struct Pending {
        double due;  // real seconds
        std::shared_ptr<ReviewOperation> operation;
        ReviewErrorCode error;
        ReviewTicket ticket;
        bool thanks;
    };

    std::shared_ptr<ReviewOperation> Answer(float seconds, ReviewErrorCode error, ReviewTicket ticket,
                                            bool thanks);

    ReviewErrorCode requestAnswer_ = ReviewErrorCode::NoError;
    ReviewErrorCode launchAnswer_ = ReviewErrorCode::NoError;
    uint64_t lastTicket_ = 0;
    std::vector<uint64_t> openTickets_;  // issued and not yet used
    std::vector<Pending> pending_;
};

}  // namespace trailbus
