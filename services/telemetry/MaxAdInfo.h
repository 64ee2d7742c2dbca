#pragma once

#include <string>

namespace trailbus {

// A paid AppLovin MAX impression, as the ad layer hands it on.
struct MaxAdInfo {
    std::string network;  // the network that filled the impression
    std::string adUnitId;
    std::string format;    // MAX's own format label, e.g. "INTER"
    double revenue = 0.0;  // US dollars
    std::string placement;
};

}  // namespace trailbus
