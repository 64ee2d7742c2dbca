// When the bus counts as standing within a bay's lines.
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/StageBus.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace trailbus {
namespace {

struct BayCase {
    const char* what;
    glm::vec3 busAt;
    float busYaw;  // degrees
    bool within;
};

class StageBusWithin : public ::testing::TestWithParam<BayCase> {};

// A bay 4 m wide and 14 m long, turned to run along world x, around a bus 2.5 by 11 m.
TEST_P(StageBusWithin, OnlyTheWholeBusWithinTheLinesCounts) {
    const BayCase& c = GetParam();
    engine::testing::TestWorld w;
    engine::GameObject& bayObject = w.world.CreateObject("Bay");
    bayObject.transform.SetPosition({10.0f, 0.0f, 0.0f});
    // The quarter turn lays the 14 m along world x, so the lines enclose x from 3 to 17 and z from
    // -2 to 2.
    bayObject.transform.SetEulerAngles({0.0f, 90.0f, 0.0f});
    auto& bay = bayObject.AddComponent<engine::BoxCollider>();
    bay.size = {4.0f, 4.0f, 14.0f};
    bay.center = {0.0f, 2.0f, 0.0f};

    engine::GameObject& bus = w.world.CreateObject("Bus");
    bus.transform.SetPosition(c.busAt);
    bus.transform.SetEulerAngles({0.0f, c.busYaw, 0.0f});
    auto& body = bus.AddComponent<engine::BoxCollider>();
    body.size = {2.5f, 3.2f, 11.0f};
    body.center = {0.0f, 1.6f, 0.0f};

    EXPECT_EQ(StageBus::StandsWithin(bay, body), c.within);
}

// The half length of the bus is 5.5 m. At x = 11.4 its nose reaches 16.9, inside the end line at
// 17; at 12 it reaches 17.5. Slanted by 15 degrees it needs 5.5 x sin 15 + 1.25 x cos 15, about
// 2.63 m, to each side where 2 m are free. Beside the bay it covers z from 2.25 to 4.75, wholly
// outside.
INSTANTIATE_TEST_SUITE_P(StageBus, StageBusWithin,
                         ::testing::Values(BayCase{"Parked", {10, 0.3f, 0}, 90.0f, true},
                                           BayCase{"ParkedFacingTheOtherWay", {10, 0.3f, 0}, -90.0f, true},
                                           BayCase{"ParkedAtTheLinesEnd", {11.4f, 0.3f, 0}, 90.0f, true},
                                           BayCase{"NoseOverTheEndLine", {12.0f, 0.3f, 0}, 90.0f, false},
                                           BayCase{"AcrossTheBay", {10, 0.3f, 0}, 0.0f, false},
                                           BayCase{"SlantedOverASideLine", {10, 0.3f, 0}, 75.0f, false},
                                           BayCase{"BesideIt", {10, 0.3f, 3.5f}, 90.0f, false}),
                         [](const ::testing::TestParamInfo<BayCase>& info) {
                             // GoogleTest takes this as part of the test's name, so each `what`
                             // must be unique and consist of letters, digits or underscores.
                             return std::string(info.param.what);
                         });

}  // namespace
}  // namespace trailbus
