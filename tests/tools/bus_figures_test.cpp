/*
 * Holds each shipped bus to ranges of measured driving figures, and the garage bars to the order
 * of those figures. A case's parameter is an index into the shipped buses; the figures are stored
 * in the same order, so one index means the same bus in both. The first use measures them all and
 * later cases read the stored results.
 */
#include "support/ShippedContent.h"
#include "tools/bus_figures/BusFigures.h"
#include "tools/bus_figures/GarageBars.h"

#include <gtest/gtest.h>

#include <vector>

namespace trailbus {
namespace {

// Every shipped bus, measured once for the whole binary.
const std::vector<BusFigures>& ShippedFigures() {
    static const std::vector<BusFigures> figures = [] {
        std::vector<BusFigures> measured;
        for (const BusDefinition& bus : testing::ShippedContent()->buses)
            measured.push_back(MeasureBusFigures(bus));
        return measured;
    }();
    return figures;
}

class ShippedBusTest : public ::testing::TestWithParam<size_t> {};

TEST_P(ShippedBusTest, DrivesLikeABus) {
    const BusFigures& f = ShippedFigures().at(GetParam());
    // NaN compares false with everything, so a figure whose trial never got there fails these
    // checks too.
    EXPECT_GT(f.zeroTo50Seconds, 8.0f);
    EXPECT_LT(f.zeroTo50Seconds, 16.0f);
    EXPECT_GT(f.topSpeedKmh, 70.0f);
    EXPECT_LT(f.topSpeedKmh, 90.0f);
    // The time to the dial's 80 mark, which is a dashboard reading and not the km/h speed checked
    // above.
    EXPECT_LT(f.secondsToDial.back(), 10.0f) << "slow to reach a cruising speed";
    EXPECT_GT(f.dialAfterTap.front(), 0.0f) << "a short tap of the throttle does not move it";
    EXPECT_GE(f.dialAfterTap.back(), 12.0f) << "a 1 s tap of the throttle hardly moves it";
    EXPECT_LE(f.dialAfterTap.back(), 20.0f) << "a 1 s tap of the throttle lurches it away";
    EXPECT_GT(f.nudgeMetres, 1.0f) << "a 0.5 s tap of the throttle hardly moves it";
    EXPECT_LT(f.nudgeMetres, 3.5f) << "a 0.5 s tap of the throttle sends it rolling on";
    EXPECT_GT(f.reverseNudgeMetres, 1.0f) << "a 0.5 s tap of the brake at a standstill hardly backs it";
    EXPECT_LT(f.reverseNudgeMetres, 3.5f) << "a 0.5 s tap of the brake at a standstill sends it rolling back";
    EXPECT_GT(f.climbTopSpeedKmh, 20.0f) << "crawls up an 8 % climb";
    // With a top speed of 80 km/h, the climb has to hold the bus below 56 km/h.
    EXPECT_LT(f.climbTopSpeedKmh, 0.7f * f.topSpeedKmh) << "the 8 % climb hardly slows it";
    EXPECT_LT(f.climbBrakeCreepMetres, 0.01f);
    EXPECT_LT(f.climbHandbrakeCreepMetres, 0.01f);
    EXPECT_LT(f.climbRollbackKmh, -1.0f) << "stands on the climb with nothing held";
    EXPECT_GT(f.brakeSeconds, 2.5f);
    EXPECT_LT(f.brakeSeconds, 4.0f);
    EXPECT_LT(f.heldBrakeRollMetres, 0.01f) << "the brake held on after the stop reverses";
    EXPECT_LT(f.reverseSeconds, 0.05f) << "the brake pressed again at a standstill does not reverse";
    EXPECT_GT(f.coastSeconds, 20.0f);
    EXPECT_LT(f.coastSeconds, 40.0f);
    EXPECT_NEAR(f.fullLockSeconds, 0.2f, 0.05f);
    EXPECT_GT(f.tapHeadingDegrees, 4.0f) << "a tap at 50 km/h hardly turns";
    EXPECT_LT(f.tapHeadingDegrees, 10.0f) << "a tap at 50 km/h swerves";
    EXPECT_GT(f.slowTapHeadingDegrees, 2.0f) << "a tap at 10 km/h hardly turns";
}

// gtest takes only letters, digits and underscores in a case name, and no duplicates, so the bus
// names have to keep to that.
INSTANTIATE_TEST_SUITE_P(BusFigures, ShippedBusTest,
                         ::testing::Range(size_t{0}, testing::ShippedContent()->buses.size()),
                         [](const auto& info) { return testing::ShippedContent()->buses[info.param].name; });

TEST(ShippedBusesTest, GarageBarsRankThemAsTheyDrive) {
    for (const GarageBar& bar : GarageBars()) {
        EXPECT_TRUE(BarFollowsFigures(bar, testing::ShippedContent()->buses, ShippedFigures()))
            << "the \"" << bar.bar << "\" bars are not in the order of the " << bar.figure;
    }
}

}  // namespace
}  // namespace trailbus
