/*
 * Pairs each garage bar with a measured figure and checks that both rank the buses alike. A pair
 * holds two readers, one for the bar and one for the figure, and the direction in which the figure
 * improves. Only order is compared, not how far apart the values lie.
 */
#include "tools/bus_figures/GarageBars.h"

#include "engine/core/Assert.h"

namespace trailbus {

const std::vector<GarageBar>& GarageBars() {
    static const std::vector<GarageBar> bars{
        {"speed", "top speed on the flat", [](const BusDefinition& b) { return b.stats.speed; },
         [](const BusFigures& f) { return f.topSpeedKmh; }, true},
        {"acceleration", "0-50 km/h", [](const BusDefinition& b) { return b.stats.acceleration; },
         [](const BusFigures& f) { return f.zeroTo50Seconds; }, false},
        {"handling", "turning circle", [](const BusDefinition& b) { return b.stats.handling; },
         [](const BusFigures& f) { return f.turningCircleMetres; }, false},
        {"brake", "brake deceleration", [](const BusDefinition& b) { return b.stats.brake; },
         [](const BusFigures& f) { return f.brakeDeceleration; }, true},
    };
    return bars;
}

bool BarFollowsFigures(const GarageBar& bar, const std::vector<BusDefinition>& buses,
                       const std::vector<BusFigures>& figures) {
    TB_CHECK(buses.size() == figures.size(), "one set of figures per bus");
    for (size_t i = 0; i < buses.size(); ++i) {
        for (size_t j = 0; j < buses.size(); ++j) {
            // Equal bars ask nothing of the figures. A higher bar needs a strictly better one: for
            // 0-50 km/h, 10 s against 12 s passes, while 12 s against 12 s fails.
            if (bar.barOf(buses[i]) <= bar.barOf(buses[j])) continue;
            const float better = bar.figureOf(figures[i]);
            const float worse = bar.figureOf(figures[j]);
            // A NaN figure fails both comparisons, so an unmeasured bus never counts as ordered.
            if (!(bar.higherIsBetter ? better > worse : better < worse)) return false;
        }
    }
    return true;
}

}  // namespace trailbus
