#pragma once

#include "definitions/BusDefinition.h"
#include "tools/bus_figures/BusFigures.h"

#include <string_view>
#include <vector>

namespace trailbus {

// One garage bar and the measured figure it promises to rank.
struct GarageBar {
    std::string_view bar;     // as the garage lists it
    std::string_view figure;  // what it is measured by
    int (*barOf)(const BusDefinition&);
    float (*figureOf)(const BusFigures&);
    bool higherIsBetter;
};

// The four bars of GarageStats, each with its figure.
const std::vector<GarageBar>& GarageBars();

// True when buses are ranked by the bar as they are by the figure: a higher bar always goes with
// a strictly better figure. Equal bars promise nothing between them.
bool BarFollowsFigures(const GarageBar& bar, const std::vector<BusDefinition>& buses,
                       const std::vector<BusFigures>& figures);

}  // namespace trailbus
