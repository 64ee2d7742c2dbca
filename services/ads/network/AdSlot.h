#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trailbus {

enum class AdNetwork { Max, Admob };
enum class AdKind { Interstitial, Rewarded, RewardedInterstitial, Banner, MRec, AppOpen };

// One format of one network, written "max.rewarded" or "admob.banner".
struct AdSlot {
    AdNetwork network = AdNetwork::Max;
    AdKind kind = AdKind::Interstitial;

    bool operator==(const AdSlot&) const = default;
    auto operator<=>(const AdSlot&) const = default;

    std::string Name() const;
    // A slot the network offers ("max.rewardedinterstitial" is not one), or nothing.
    static std::optional<AdSlot> Parse(std::string_view name);
    static bool Offered(AdSlot slot);
};

std::string_view AdNetworkName(AdNetwork network);  // "max", "admob"
std::string_view AdKindName(AdKind kind);           // "interstitial", "rewarded", ...
// A full-screen advert, shown on the advert card rather than in a view.
bool IsFullScreen(AdKind kind);

}  // namespace trailbus
