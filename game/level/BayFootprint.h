#pragma once

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>

namespace engine {
class BoxCollider;
class Collider;
}  // namespace engine

namespace trailbus {

// The bus's corners as the driver sees them, in order round the bus.
enum class BusCorner : uint8_t { FrontLeft, FrontRight, RearRight, RearLeft };

// Which way to move the bus to bring it within the lines, as the driver would: along its own
// heading, and to its own left or right.
struct ParkingHint {
    enum class Along : uint8_t { Stay, Forward, Back };
    enum class Side : uint8_t { Stay, Left, Right };
    Along along = Along::Stay;
    Side side = Side::Stay;
    bool straighten = false;  // turned too far to fit between the side lines (or the end lines)

    bool operator==(const ParkingHint&) const = default;
};

// The bus's footprint against a bay's painted lines, seen from above in the bay's own plan: x across
// the bay, y along it (the bay's forward), metres from its centre. A bus stands within the bay when
// every corner of its box is within the lines.
class BayFootprint {
public:
    // The footprint of `bus`'s box in `bay`'s box; a bus collider that is not a box counts as its
    // position alone.
    static BayFootprint Of(const engine::BoxCollider& bay, const engine::Collider& bus);

    glm::vec2 halfBay{0.0f};           // half the bay's width and half its length
    std::array<glm::vec2, 4> corners;  // in BusCorner order
    glm::vec2 busForward{0.0f, 1.0f};  // unit

    bool Inside() const;
    // True when the corner is beyond a line; its two edges run over that line.
    bool CornerOut(BusCorner corner) const;
    ParkingHint Hint() const;
};

}  // namespace trailbus
