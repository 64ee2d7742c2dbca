#include "services/ads/RewardedAdPayout.h"

#include <utility>

namespace trailbus {

namespace {
std::function<void()>& Handler() {
    static std::function<void()> handler;
    return handler;
}
}  // namespace

void RewardedAdPayout::Connect(std::function<void()> handler) {
    Handler() = std::move(handler);
}

void RewardedAdPayout::Disconnect() {
    Handler() = nullptr;
}

bool RewardedAdPayout::Connected() {
    return static_cast<bool>(Handler());
}

void RewardedAdPayout::Pay() {
    // A copy, so that a handler that disconnects itself finishes its run.
    if (std::function<void()> handler = Handler()) handler();
}

}  // namespace trailbus
