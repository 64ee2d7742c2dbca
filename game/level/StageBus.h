#pragma once

namespace engine {
class BoxCollider;
class Collider;
class GameObject;
class RigidBody;
}  // namespace engine

namespace trailbus {

class VehicleProperties;

// What the stages (parking zones, bus stops, fuel stations) do to the bus in play: tell it from other
// bodies, snap it onto a bay and hold it there while a scene plays.
class StageBus {
public:
    // The active bus of the level's registry; null before set-up or without a registry.
    static engine::GameObject* Active();
    static engine::RigidBody* Body();
    // True when `other` belongs to a body tagged "Player".
    static bool IsPlayer(const engine::Collider& other);
    // True when the whole of `other`'s box stands within the bay's lines: the footprint of `bay`'s box
    // seen from above. A bus that only overlaps the bay, rolling in or out, is not inside it.
    static bool StandsWithin(const engine::BoxCollider& bay, const engine::Collider& other);
    // The bus's game component above the collider's object, when there is one.
    static VehicleProperties* PropertiesOf(const engine::Collider& other);
    // Puts the bus, and its body, exactly at the spot's position and rotation, at rest.
    static void SnapTo(const engine::GameObject& spot);
    static void SetKinematic(bool kinematic);
    // The bus has parked in the bay on `bay`: its box volume goes, so nothing re-triggers it, and the
    // HUD's parking guide lets it go.
    static void CloseBay(engine::GameObject& bay);
    // Stops the bus if it moves faster than 0.01 m/s (or turns faster than 0.01 rad/s).
    static void StopIfMoving();
};

}  // namespace trailbus
