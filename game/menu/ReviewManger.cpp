#include "game/menu/ReviewManger.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/ads/AdsManager.h"
#include "services/telemetry/firebasecall.h"

#include <fmt/format.h>

namespace trailbus {

namespace {

void Report(std::string_view event, ReviewErrorCode code) {
    if (firebasecall::Instance) firebasecall::Instance->Event(fmt::format("{}{}", event, NameOf(code)));
}

}  // namespace

void ReviewManger::DoCall() {
    // Coming back from the review dialog is no reason for an app-open advert.
    AdsManager::IsInterstitialAdPresent = true;
    _reviewManager = std::make_shared<ReviewClient>(world());
    StartCoroutine(RequestReview(_reviewManager));
}

engine::Routine ReviewManger::RequestReview(std::shared_ptr<ReviewClient> client) {
    const std::shared_ptr<ReviewOperation> request = client->RequestReviewFlow();
    // The wait holds a plain pointer: the routine's own shared_ptr keeps the answer alive.
    co_await engine::WaitUntil([answer = request.get()] { return answer->isDone; });
    if (request->error != ReviewErrorCode::NoError) {
        world().log().Warning("Request Flow Operation Error");
        Report("RateUs_Error_", request->error);
        co_return;
    }
    _playReviewInfo = request->ticket;
    const std::shared_ptr<ReviewOperation> launch = client->LaunchReviewFlow(*_playReviewInfo);
    co_await engine::WaitUntil([answer = launch.get()] { return answer->isDone; });
    _playReviewInfo.reset();
    if (launch->error != ReviewErrorCode::NoError) {
        world().log().Warning("Launch Flow Operation Error");
        Report("RateUs_Error_Lunch_", launch->error);
    }
}

}  // namespace trailbus
