#pragma once

#include "definitions/BusDefinition.h"

#include <array>
#include <limits>

namespace trailbus {

// How one bus drives, measured on the proving ground. A figure that could not be measured (the
// bus never got there) is NaN. "Dial" figures are what the speedometer shows.
struct BusFigures {
    static constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
    // The speedometer's marks timed with the throttle held from a standstill.
    static constexpr std::array<int, 4> kDialMarks{20, 40, 60, 80};
    // Throttle taps from a standstill, seconds.
    static constexpr std::array<float, 3> kTapSeconds{0.3f, 0.6f, 1.0f};
    static constexpr float kNudgeSeconds = 0.5f;

    float zeroTo50Seconds = kNone;   // full throttle from a standstill on the flat
    float topSpeedKmh = kNone;       // full throttle on the flat, settled
    float climbTopSpeedKmh = kNone;  // full throttle up the 8 % climb from a standstill, settled
    std::array<float, kDialMarks.size()> secondsToDial{kNone, kNone, kNone, kNone};  // to each of kDialMarks
    std::array<float, kTapSeconds.size()> dialAfterTap{kNone, kNone, kNone};  // the dial as each tap ends
    float nudgeMetres = kNone;          // a kNudgeSeconds tap: how far the bus rolls until it stands
    float reverseDialAfterTap = kNone;  // the dial as a 1 s tap of the brake from a standstill ends
    float reverseNudgeMetres = kNone;   // a kNudgeSeconds tap of the brake from a standstill
    float brakeSeconds = kNone;         // full brake from 50 km/h to a standstill
    float brakeMetres = kNone;
    float brakeDeceleration = kNone;  // m/s², the mean over the stop
    float heldBrakeRollMetres =
        kNone;                     // the brake pedal held on for 2 s after the stop: how far the bus moved
    float reverseSeconds = kNone;  // then let go and pressed again: from that press to driving backwards
    float coastSeconds = kNone;    // no input from 50 km/h to a standstill
    float coastMetres = kNone;
    float fullLockSeconds = kNone;            // standing, steering held from straight to full lock
    float lockAt50Degrees = kNone;            // the steered wheels' angle at full lock at 50 km/h
    float tapHeadingDegrees = kNone;          // heading change from a 0.3 s steering tap at 50 km/h
    float slowTapHeadingDegrees = kNone;      // the same at 10 km/h
    float turningCircleMetres = kNone;        // across the circle driven at full lock and 10 km/h
    float climbBrakeCreepMetres = kNone;      // standing on the climb, the brakes fully on, over 5 s
    float climbHandbrakeCreepMetres = kNone;  // the same with the handbrake
    float climbRollbackKmh = kNone;  // standing on the climb, no input, 3 s later (below 0 backwards)
};

// Runs every trial on a fresh proving ground; takes about a second.
BusFigures MeasureBusFigures(const BusDefinition& bus);

}  // namespace trailbus
