/*
 * Keeps a banner's wishes and its load state apart and lets Refresh derive visibility from them,
 * so Show and LoadAd may come in either order. Each change of state ends in Refresh, which also
 * posts the paid notice.
 */
#include "services/ads/network/AdmobBannerView.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "services/ads/network/GoogleMobileAds.h"

namespace trailbus {

AdmobBannerView::AdmobBannerView(std::weak_ptr<GoogleMobileAds> network, engine::Ref<AdViewFrame> frame)
    : network_(std::move(network)), frame_(std::move(frame)) {}

void AdmobBannerView::LoadAd() {
    std::shared_ptr<GoogleMobileAds> network = network_.lock();
    // A request made while another is loading is dropped, not queued.
    if (!network || destroyed_ || loading_) return;
    loading_ = true;
    ready_ = false;
    // ready_ is false by now, so a banner on screen disappears until the new answer arrives.
    Refresh();
    network->LoadBanner(shared_from_this());
}

void AdmobBannerView::Answer(bool filled) {
    loading_ = false;
    ready_ = filled;
    // Each answer allows one more paid impression; hiding and showing the same load again pays
    // nothing.
    paidThisLoad_ = false;
    Refresh();
}

void AdmobBannerView::Show() {
    wanted_ = true;
    Refresh();
}

void AdmobBannerView::Hide() {
    wanted_ = false;
    Refresh();
}

void AdmobBannerView::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    wanted_ = false;
    if (frame_) frame_->world().Destroy(frame_->gameObject());
}

bool AdmobBannerView::Visible() const {
    return frame_ && frame_->Shown();
}

void AdmobBannerView::Refresh() {
    const bool visible = wanted_ && ready_ && !destroyed_;
    if (frame_) frame_->SetShown(visible);
    if (!visible || paidThisLoad_) return;
    paidThisLoad_ = true;
    if (std::shared_ptr<GoogleMobileAds> network = network_.lock()) {
        const AdmobAdValue value = network->PaidValue(AdKind::Banner);
        // The captured pointer keeps the view alive until the notice runs. destroyed_ is tested
        // again there because Destroy may have come in between, on another thread.
        network->PostNotice([self = shared_from_this(), value] {
            if (!self->destroyed_) self->paid.Invoke(value);
        });
    }
}

}  // namespace trailbus
