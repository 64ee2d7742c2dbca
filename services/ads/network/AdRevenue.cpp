/*
 * Derives revenue and demand source from the impression number alone, so the same number gives the
 * same result each time.
 */
#include "services/ads/network/AdRevenue.h"

#include <array>

namespace trailbus {

namespace {

constexpr std::array kSources = {std::string_view("AppLovin"), std::string_view("Google AdMob"),
                                 std::string_view("Mintegral"), std::string_view("Unity Ads")};
// Each impression earns this share of the format's typical figure, in turn.
constexpr std::array kSpread = {1.0, 0.8, 1.35, 0.6, 1.1};

double Typical(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return 0.0085;
        case AdKind::Rewarded:
            return 0.0142;
        case AdKind::RewardedInterstitial:
            return 0.0117;
        case AdKind::Banner:
            return 0.0004;
        case AdKind::MRec:
            return 0.0011;
        case AdKind::AppOpen:
            return 0.0063;
    }
    // Reached only by a value outside the enum, which then earns nothing.
    return 0.0;
}

}  // namespace

// Rewarded impression 7 takes share 7 % 5 = 2, so it earns 0.0142 * 1.35 = 0.01917 dollars. Its
// source is 7 % 4 = 3, the last in the list.
double AdRevenue::Of(AdKind kind, int impression) {
    return Typical(kind) * kSpread[static_cast<size_t>(impression) % kSpread.size()];
}

std::string_view AdRevenue::DemandSource(int impression) {
    return kSources[static_cast<size_t>(impression) % kSources.size()];
}

}  // namespace trailbus
