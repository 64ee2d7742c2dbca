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

// How the bus turns: where its rear (unsteered) axle sits and how far its front wheels turn.
struct BusSteering {
    float rearAxle = -3.0f;       // metres along the bus from its box's centre; below 0 is behind it
    float wheelbase = 6.0f;       // metres from the rear axle to the steered one
    float maxSteerAngle = 35.0f;  // degrees at full lock, standing
};

// The bus's footprint against a bay's painted lines, seen from above in the bay's own plan: x across
// the bay, y along it (the bay's forward), metres from its centre. A bus stands within the bay when
// every corner of its box is within the lines.
class BayFootprint {
public:
    // The footprint of `bus`'s box in `bay`'s box, and the steering of the vehicle it belongs to; a
    // bus collider that is not a box counts as its position alone.
    static BayFootprint Of(const engine::BoxCollider& bay, const engine::Collider& bus);

    glm::vec2 halfBay{0.0f};           // half the bay's width and half its length
    std::array<glm::vec2, 4> corners;  // in BusCorner order
    glm::vec2 busForward{0.0f, 1.0f};  // unit
    BusSteering steering;

    bool Inside() const;
    // True when the corner is beyond a line; its two edges run over that line.
    bool CornerOut(BusCorner corner) const;
};

}  // namespace trailbus
