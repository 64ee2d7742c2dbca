#pragma once

#include <cstdint>

namespace trailbus {

class BayFootprint;

// Which way to drive and steer to bring the bus within a bay's lines, as the driver does it: along
// the bus's own heading, and the wheel to the bus's own left or right (in either gear).
struct ParkingHint {
    enum class Along : uint8_t { Stay, Forward, Back };
    enum class Side : uint8_t { Stay, Left, Right };
    Along along = Along::Stay;
    Side side = Side::Stay;

    bool operator==(const ParkingHint&) const = default;

    // Stay once the bus is within the lines. Otherwise forward, steering so that the bus closes on
    // the bay's centre line and straightens up on it, when a driver who follows that gets the whole
    // bus in before its nose passes the bay's far end; else back, steering so that the bus backs
    // onto the centre line, until driving forward gets it in.
    static ParkingHint For(const BayFootprint& footprint);
};

}  // namespace trailbus
