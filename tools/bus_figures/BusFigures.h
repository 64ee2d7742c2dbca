#pragma once

#include "definitions/BusDefinition.h"

namespace trailbus {

// How one bus drives, measured on the proving ground. A figure that could not be measured (the
// bus never got there) is NaN.
struct BusFigures {
    float zeroTo50Seconds;   // full throttle from a standstill on the flat
    float topSpeedKmh;       // full throttle on the flat, settled
    float climbTopSpeedKmh;  // full throttle up the 8 % climb from a standstill, settled
    float brakeSeconds;      // full brake from 50 km/h to a standstill
    float brakeMetres;
    float brakeDeceleration;    // m/s², the mean over the stop
    float heldBrakeRollMetres;  // the brake pedal held on for 2 s after the stop: how far the bus moved
    float reverseSeconds;       // then let go and pressed again: from that press to driving backwards
    float coastSeconds;         // no input from 50 km/h to a standstill
    float coastMetres;
    float fullLockSeconds;            // standing, steering held from straight to full lock
    float lockAt50Degrees;            // the steered wheels' angle at full lock at 50 km/h
    float tapHeadingDegrees;          // heading change from a 0.3 s steering tap at 50 km/h
    float slowTapHeadingDegrees;      // the same at 10 km/h
    float turningCircleMetres;        // across the circle driven at full lock and 10 km/h
    float climbBrakeCreepMetres;      // standing on the climb, the brakes fully on, over 5 s
    float climbHandbrakeCreepMetres;  // the same with the handbrake
    float climbRollbackKmh;           // standing on the climb, no input, 3 s later (below 0 backwards)
};

// Runs every trial on a fresh proving ground; takes about a second.
BusFigures MeasureBusFigures(const BusDefinition& bus);

}  // namespace trailbus
