#pragma once

#include <string>

namespace trailbus {

// Where the menu's cross-promotion panels get their lists of the maker's other apps, and where they
// send the player: settings of the build. Each panel has a descriptor of its own; an empty address
// leaves that panel out.
struct CrossPromoSettings {
    std::string storeAddress;  // the store; an app's page is this + "/store/apps/details?id=" + its id
    std::string packageId;     // this game's own package id, never promoted
    std::string nativeAds;     // the menu's icon link
    std::string iconLink;      // the icon links of the other menu screens
    std::string gameLink2;
    std::string gameLink3;
    std::string selfCrossPromo;  // the full-screen promotion
    std::string moreApps;        // the more-apps page
};

}  // namespace trailbus
