/*
 * Turns slots into their dotted names and back. Parse builds the name of each offered slot and
 * compares it with the text, so Name is the single definition of the format and the two cannot
 * drift apart.
 */
#include "services/ads/network/AdSlot.h"

#include <array>

namespace trailbus {

namespace {

constexpr std::array kNetworks = {AdNetwork::Max, AdNetwork::Admob};
// Parse searches these lists, so a kind that is absent here can be named but not parsed.
constexpr std::array kKinds = {AdKind::Interstitial, AdKind::Rewarded, AdKind::RewardedInterstitial,
                               AdKind::Banner,       AdKind::MRec,     AdKind::AppOpen};

}  // namespace

std::string_view AdNetworkName(AdNetwork network) {
    return network == AdNetwork::Max ? "max" : "admob";
}

std::string_view AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::RewardedInterstitial:
            return "rewardedinterstitial";
        case AdKind::Banner:
            return "banner";
        case AdKind::MRec:
            return "mrec";
        case AdKind::AppOpen:
            return "appopen";
    }
    // Only a value outside the enum gets here; the switch covers every kind.
    return "interstitial";
}

bool IsFullScreen(AdKind kind) {
    return kind != AdKind::Banner && kind != AdKind::MRec;
}

std::string AdSlot::Name() const {
    return std::string(AdNetworkName(network)) + "." + std::string(AdKindName(kind));
}

bool AdSlot::Offered(AdSlot slot) {
    // MAX has no rewarded interstitial here and AdMob no medium rectangle.
    if (slot.network == AdNetwork::Max) return slot.kind != AdKind::RewardedInterstitial;
    return slot.kind != AdKind::MRec;
}

std::optional<AdSlot> AdSlot::Parse(std::string_view name) {
    for (AdNetwork network : kNetworks) {
        for (AdKind kind : kKinds) {
            const AdSlot slot{network, kind};
            // The match is exact, including case: "admob.banner" gives a slot, while "admob.mrec"
            // gives nothing because Offered rejects it before the names are compared.
            if (Offered(slot) && slot.Name() == name) return slot;
        }
    }
    return std::nullopt;
}

}  // namespace trailbus
