#pragma once

#include <cstdint>

namespace engine {

// What a MeshRenderer draws. `size` gives the extent in metres along the object's X, Y and Z; the
// primitives are centred on the object's origin, the models stand on it (their base at y = 0).
enum class MeshShape : uint8_t {
    Box,          // edge lengths
    Cylinder,     // axis along Y: diameters along X and Z, height along Y
    Sphere,       // diameters
    Plane,        // a flat face looking up (+Y), size.x by size.z
    Cone,         // axis along Y, base below, tip above
    Heightfield,  // the grid of the HeightfieldCollider on the same object; `size` is not used
    Bus,          // a bus body facing +Z with windows, bumpers and lights; wheels are separate
    Wheel,        // centred, axle along X: width along X, diameters along Y and Z
    Person,       // a standing figure facing +Z
    TrafficCone,  // a striped road cone
    Gate,         // two posts at +-size.x/2 and a banner across their tops
    FuelPump,     // a pump column with its display and hose
    Tree,         // a trunk under a faceted crown
    Rock,         // a faceted boulder
    Arrow,        // centred, pointing +Z: a guidance arrow
    Coin,         // centred, an upright disc facing +Z
};

// Whether the shape's unit mesh stands on its origin (y in 0..1) rather than being centred on it.
constexpr bool StandsOnOrigin(MeshShape shape) {
    switch (shape) {
        case MeshShape::Bus:
        case MeshShape::Person:
        case MeshShape::TrafficCone:
        case MeshShape::Gate:
        case MeshShape::FuelPump:
        case MeshShape::Tree:
        case MeshShape::Rock:
            return true;
        default:
            return false;
    }
}

}  // namespace engine
