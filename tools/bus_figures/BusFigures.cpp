/*
 * Measures how a bus drives by putting it through simulated trials and collecting the results in
 * one BusFigures. The trials build their own proving grounds, so speed, heading and held inputs do
 * not carry over between them. Within a trial the order matters: an axis keeps its value until it
 * is set again, and time and position are read before and after the steps they span. When a
 * condition is not met within its limit the figure stays NaN, and where later figures depend on it
 * the function returns early.
 */
#include "tools/bus_figures/BusFigures.h"

#include "engine/input/Input.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehiclePlayerInput.h"
#include "game/vehicle/DashboardController.h"
#include "tools/bus_figures/BusProvingGround.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

namespace trailbus {

namespace {

using Ground = BusProvingGround::Ground;

constexpr float kKmh = 3.6f;
constexpr float kFifty = 50.0f / kKmh;
constexpr float kStandingSpeed = 0.1f;  // m/s, as the player input counts standing
constexpr float kTurningSpeed = 10.0f / kKmh;
constexpr double kLongRun = 150.0;  // seconds: no trial takes this long unless it fails
constexpr float kNone = BusFigures::kNone;

bool Standing(const BusProvingGround& ground) {
    return std::fabs(ground.speed()) < kStandingSpeed;
}

// Full throttle from the settled start until 50 km/h; the seconds it took, or NaN.
float ReachFifty(BusProvingGround& ground) {
    const double start = ground.seconds();
    // The throttle is still held on return; callers that want the bus to coast or brake have to
    // release it themselves.
    ground.Hold(engine::kAxisThrottle, 1.0f);
    if (!ground.RunUntil([&] { return ground.speed() >= kFifty; }, kLongRun)) return kNone;
    return static_cast<float>(ground.seconds() - start);
}

// Full throttle until the speed changes by less than 0.1 km/h over five seconds.
float SettledSpeedKmh(BusProvingGround& ground) {
    ground.Hold(engine::kAxisThrottle, 1.0f);
    float last = ground.speed();
    // At most 30 windows of 5 s, 150 s in all. A bus still gaining speed after that yields its
    // last speed, not NaN.
    for (int i = 0; i < 30; ++i) {
        ground.Run(5.0);
        if (std::fabs(ground.speed() - last) * kKmh < 0.1f) break;
        last = ground.speed();
    }
    return ground.speed() * kKmh;
}

void MeasureFlat(const BusDefinition& bus, BusFigures& figures) {
    BusProvingGround ground(bus, Ground::Flat);
    figures.zeroTo50Seconds = ReachFifty(ground);
    // Carries on from 50 km/h on the same ground, which shortens the wait for the speed to settle.
    figures.topSpeedKmh = SettledSpeedKmh(ground);
}

float Dial(const BusProvingGround& ground) {
    return static_cast<float>(DashboardController::SpeedFigure(ground.speed()));
}

void MeasureDialMarks(const BusDefinition& bus, BusFigures& figures) {
    BusProvingGround ground(bus, Ground::Flat);
    const double start = ground.seconds();
    ground.Hold(engine::kAxisThrottle, 1.0f);
    for (size_t i = 0; i < BusFigures::kDialMarks.size(); ++i) {
        const float mark = static_cast<float>(BusFigures::kDialMarks[i]);
        // The marks rise, so one run times them all. A bus whose dial stops at 70 gets times for
        // 20, 40 and 60, and 80 stays NaN.
        if (!ground.RunUntil([&] { return Dial(ground) >= mark; }, kLongRun)) return;
        figures.secondsToDial[i] = static_cast<float>(ground.seconds() - start);
    }
}

// Holds `axis` for `seconds` from a standstill; the dial as it is let go.
float TapDial(BusProvingGround& ground, std::string_view axis, float seconds) {
    ground.Hold(axis, 1.0f);
    ground.Run(seconds);
    ground.Hold(axis, 0.0f);
    return Dial(ground);
}

// A tap of `axis` from a standstill: metres rolled until the bus stands again.
float NudgeMetres(const BusDefinition& bus, std::string_view axis) {
    BusProvingGround ground(bus, Ground::Flat);
    const glm::vec3 from = ground.position();
    TapDial(ground, axis, BusFigures::kNudgeSeconds);
    // Waiting starts after the tap, when the bus should be rolling. If the tap did not move it,
    // the first step ends the wait and the distance is close to zero, not NaN.
    if (!ground.RunUntil([&] { return Standing(ground); }, kLongRun)) return kNone;
    return glm::distance(ground.position(), from);
}

void MeasureTaps(const BusDefinition& bus, BusFigures& figures) {
    for (size_t i = 0; i < BusFigures::kTapSeconds.size(); ++i) {
        BusProvingGround ground(bus, Ground::Flat);
        figures.dialAfterTap[i] = TapDial(ground, engine::kAxisThrottle, BusFigures::kTapSeconds[i]);
    }
    figures.nudgeMetres = NudgeMetres(bus, engine::kAxisThrottle);
    BusProvingGround backwards(bus, Ground::Flat);
    figures.reverseDialAfterTap = TapDial(backwards, engine::kAxisBrake, 1.0f);
    figures.reverseNudgeMetres = NudgeMetres(bus, engine::kAxisBrake);
}

void MeasureBrake(const BusDefinition& bus, BusFigures& figures) {
    BusProvingGround ground(bus, Ground::Flat);
    if (std::isnan(ReachFifty(ground))) return;
    ground.ReleaseAll();
    ground.Hold(engine::kAxisBrake, 1.0f);
    const double start = ground.seconds();
    const float from = ground.position().z;
    // Read at the moment of braking, as the bus may be slightly over 50 km/h by then: 14 m/s shed
    // in 3.5 s gives 4 m/s².
    const float speed = ground.speed();
    if (!ground.RunUntil([&] { return Standing(ground); }, kLongRun)) return;
    figures.brakeSeconds = static_cast<float>(ground.seconds() - start);
    figures.brakeMetres = ground.position().z - from;
    figures.brakeDeceleration = speed / figures.brakeSeconds;
    const glm::vec3 stood = ground.position();
    // The pedal is still down here, so movement in either direction during these 2 s counts as
    // roll.
    ground.Run(2.0);
    figures.heldBrakeRollMetres = glm::distance(ground.position(), stood);
    ground.Hold(engine::kAxisBrake, 0.0f);
    // The short release makes the next hold a new press, which is what the reversing trial times.
    ground.Run(0.2);
    ground.Hold(engine::kAxisBrake, 1.0f);
    const double pressed = ground.seconds();
    // Ends when the throttle input turns negative, before the bus need have moved, so this times
    // the switch to reverse and not the pull-away.
    if (ground.RunUntil([&] { return ground.vehicle().throttleInput < 0.0f; }, 10.0))
        figures.reverseSeconds = static_cast<float>(ground.seconds() - pressed);
}

void MeasureCoast(const BusDefinition& bus, BusFigures& figures) {
    BusProvingGround ground(bus, Ground::Flat);
    if (std::isnan(ReachFifty(ground))) return;
    ground.ReleaseAll();
    const double start = ground.seconds();
    const float from = ground.position().z;
    if (!ground.RunUntil([&] { return Standing(ground); }, kLongRun)) return;
    figures.coastSeconds = static_cast<float>(ground.seconds() - start);
    figures.coastMetres = ground.position().z - from;
}

// A 0.3 s tap of full steer, then 3 s straight on; `eachStep` runs after every physics step.
float TapHeadingDegrees(BusProvingGround& ground, const std::function<void()>& eachStep) {
    const float heading = ground.headingDegrees();
    const double tapEnds = ground.seconds() + 0.3;
    ground.Hold(engine::kAxisHorizontal, 1.0f);
    // The comma runs `eachStep` first and then tests the clock. Steps of 0.02 s add up with
    // rounding error, and the 1e-6 slack keeps a sum just under 0.3 s from adding a sixteenth step
    // to the tap.
    ground.RunUntil([&] { return eachStep(), ground.seconds() >= tapEnds - 1e-6; }, 1.0);
    ground.Hold(engine::kAxisHorizontal, 0.0f);
    // The condition is never true, so this runs the full 3 s while still calling `eachStep` after
    // each step.
    ground.RunUntil([&] { return eachStep(), false; }, 3.0);
    // Folds the difference into -180 to 180 degrees: going from 179 to -178 is a turn of 3, not
    // -357.
    return std::remainder(ground.headingDegrees() - heading, 360.0f);
}

void MeasureSteering(const BusDefinition& bus, BusFigures& figures) {
    BusProvingGround ground(bus, Ground::Flat);
    engine::VehicleController& vehicle = ground.vehicle();
    const double start = ground.seconds();
    ground.Hold(engine::kAxisHorizontal, 1.0f);
    if (ground.RunUntil([&] { return vehicle.steerAngle() >= vehicle.maxSteerAngle * 0.999f; }, 5.0))
        figures.fullLockSeconds = static_cast<float>(ground.seconds() - start);
    ground.Hold(engine::kAxisHorizontal, 0.0f);
    // Gives the wheels time to straighten before the run up to 50 km/h.
    ground.Run(2.0);

    if (std::isnan(ReachFifty(ground))) return;
    ground.ReleaseAll();
    figures.tapHeadingDegrees = TapHeadingDegrees(ground, [] {});

    BusProvingGround slow(bus, Ground::Flat);
    // Full throttle below 10 km/h and none above it, decided anew after each step, so the speed
    // hovers around the target.
    const auto keepTen = [&] {
        slow.Hold(engine::kAxisThrottle, slow.speed() < kTurningSpeed ? 1.0f : 0.0f);
    };
    slow.RunUntil([&] { return keepTen(), false; }, 6.0);
    // The tap sets only the steering axis, which leaves the throttle to `keepTen` throughout.
    figures.slowTapHeadingDegrees = TapHeadingDegrees(slow, keepTen);

    // Held to full lock, then let go before the bus turns far off its line.
    BusProvingGround straight(bus, Ground::Flat);
    if (std::isnan(ReachFifty(straight))) return;
    straight.ReleaseAll();
    straight.Hold(engine::kAxisHorizontal, 1.0f);
    straight.Run(1.0);
    figures.lockAt50Degrees = straight.vehicle().steerAngle();

    // Round and round at full lock, the throttle keeping it near 10 km/h.
    BusProvingGround circle(bus, Ground::Flat);
    circle.Hold(engine::kAxisHorizontal, 1.0f);
    // The bus starts out along +Z, at one side of its circle, so the spread in x reaches the full
    // diameter after half a turn. For a circle 24 m across that is about 38 m of driving, or 14 s
    // at 10 km/h, well within the 40 s.
    float left = circle.position().x;
    float right = left;
    circle.RunUntil(
        [&] {
            circle.Hold(engine::kAxisThrottle, circle.speed() < kTurningSpeed ? 1.0f : 0.0f);
            left = std::min(left, circle.position().x);
            right = std::max(right, circle.position().x);
            return false;
        },
        40.0);
    figures.turningCircleMetres = right - left;
}

void MeasureClimb(const BusDefinition& bus, BusFigures& figures) {
    {
        BusProvingGround ground(bus, Ground::Climb);
        figures.climbTopSpeedKmh = SettledSpeedKmh(ground);
    }
    {
        BusProvingGround ground(bus, Ground::Climb);
        // The brakes themselves: the pedal would turn into reversing once the bus stood still.
        if (auto* player = ground.vehicle().gameObject().GetComponent<engine::VehiclePlayerInput>())
            player->SetEnabled(false);
        ground.vehicle().brakeInput = 1.0f;
        // The first second lets the bus settle against the brakes, so only creep in the 5 s after
        // it is measured.
        ground.Run(1.0);
        const glm::vec3 held = ground.position();
        ground.Run(5.0);
        figures.climbBrakeCreepMetres = glm::distance(ground.position(), held);
    }
    {
        BusProvingGround ground(bus, Ground::Climb);
        ground.Hold(engine::kAxisHandbrake, 1.0f);
        ground.Run(1.0);
        const glm::vec3 held = ground.position();
        ground.Run(5.0);
        figures.climbHandbrakeCreepMetres = glm::distance(ground.position(), held);
    }
    {
        BusProvingGround ground(bus, Ground::Climb);
        // The handbrake was let go at the end of the ground's construction, so the bus is free to
        // roll back from here.
        ground.Run(3.0);
        figures.climbRollbackKmh = ground.speed() * kKmh;
    }
}

}  // namespace

// No trial reads a figure that another one wrote, so their order here does not matter.
BusFigures MeasureBusFigures(const BusDefinition& bus) {
    BusFigures figures;
    MeasureFlat(bus, figures);
    MeasureDialMarks(bus, figures);
    MeasureTaps(bus, figures);
    MeasureBrake(bus, figures);
    MeasureCoast(bus, figures);
    MeasureSteering(bus, figures);
    MeasureClimb(bus, figures);
    return figures;
}

}  // namespace trailbus
