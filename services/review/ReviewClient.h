#pragma once

#include "services/review/ReviewOperation.h"

#include <memory>

namespace engine {
class World;
}

namespace trailbus {

// The game's end of the store's in-app review: asks the store for a review ticket and launches the
// review dialog with one; each answer comes on a later frame. Without a store in the world both
// answer StoreUnavailable at once.
class ReviewClient {
public:
    explicit ReviewClient(engine::World& world) : world_(world) {}

    std::shared_ptr<ReviewOperation> RequestReviewFlow();
    // Done once the dialog has closed.
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewTicket& ticket);

private:
    engine::World& world_;
};

}  // namespace trailbus
