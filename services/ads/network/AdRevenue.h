#pragma once

#include "services/ads/network/AdSlot.h"

#include <string_view>

namespace trailbus {

// What one impression of a simulated advert earns, in US dollars, and which demand source filled
// it: plausible figures that differ by format and vary from one impression to the next.
class AdRevenue {
public:
    static double Of(AdKind kind, int impression);
    static std::string_view DemandSource(int impression);
};

}  // namespace trailbus
