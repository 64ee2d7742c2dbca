#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "services/review/ReviewClient.h"
#include "services/review/ReviewOperation.h"

#include <memory>
#include <optional>

namespace trailbus {

// Starts the store's in-app review and reports what goes wrong with it. The player sees nothing of
// an error: it is logged and sent as an analytics event, and not tried again by itself.
class ReviewManger : public engine::Component {
public:
    // Asks the store for a review ticket, then shows its review dialog. Each call runs a review of
    // its own to its end.
    void DoCall();

private:
    engine::Routine RequestReview(std::shared_ptr<ReviewClient> client);

    std::shared_ptr<ReviewClient> _reviewManager;
    std::optional<ReviewTicket> _playReviewInfo;
};

}  // namespace trailbus
