#pragma once

#include "engine/core/Ref.h"
#include "services/ads/network/GoogleMobileAds.h"

#include <functional>
#include <memory>
#include <utility>

namespace trailbus {

// Hands work for a component from the fallback network's notice thread to the main thread, where
// it runs only if the component still exists. Made on the main thread; called from any thread.
template <class T>
class AdmobMainThread {
public:
    AdmobMainThread() = default;
    AdmobMainThread(T& target, std::weak_ptr<GoogleMobileAds> network)
        : target_(&target), network_(std::move(network)) {}

    void operator()(std::function<void(T&)> work) const {
        std::shared_ptr<GoogleMobileAds> network = network_.lock();
        if (!network) return;
        network->RunOnMainThread([target = target_, work = std::move(work)] {
            if (T* alive = target.Get()) work(*alive);
        });
    }

private:
    engine::Ref<T> target_;
    std::weak_ptr<GoogleMobileAds> network_;
};

}  // namespace trailbus
