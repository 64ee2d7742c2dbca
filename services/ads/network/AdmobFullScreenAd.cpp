/*
 * Guards the single showing of a loaded advert and hands it to the network, which presents it. The
 * network is held weakly, so an advert that outlives it can no longer be shown.
 */
#include "services/ads/network/AdmobFullScreenAd.h"

#include "services/ads/network/GoogleMobileAds.h"

#include <fmt/format.h>

namespace trailbus {

AdmobFullScreenAd::AdmobFullScreenAd(std::weak_ptr<GoogleMobileAds> network, AdKind kind, int response)
    : network_(std::move(network)), kind_(kind), response_(response) {}

std::string AdmobFullScreenAd::ResponseInfo() const {
    return fmt::format("adapter AdMob test network, {} response {}", AdKindName(kind_), response_);
}

bool AdmobFullScreenAd::CanShowAd() const {
    return !shown_ && !destroyed_ && !network_.expired();
}

void AdmobFullScreenAd::Show() {
    Show(nullptr);
}

void AdmobFullScreenAd::Show(std::function<void(AdmobReward)> earned) {
    std::shared_ptr<GoogleMobileAds> network = network_.lock();
    if (!network || destroyed_) return;
    if (shown_) {
        // Posted rather than invoked here, so this error also arrives on the notice thread.
        network->PostNotice([self = shared_from_this()] {
            if (!self->destroyed_)
                self->failedToShow.Invoke({AdmobError::kInternalError, "The ad was already shown."});
        });
        return;
    }
    // Never reset, so the advert is used up once it is handed over, however the showing ends.
    shown_ = true;
    std::function<void()> onEarned;
    // Without a reward callback onEarned stays empty.
    if (earned) onEarned = [earned] { earned(AdmobReward{}); };
    network->Present(shared_from_this(), std::move(onEarned));
}

}  // namespace trailbus
