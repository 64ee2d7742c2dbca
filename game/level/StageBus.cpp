/*
 * Gives the level's stages one place to find, recognise, move and halt the player's bus. Active
 * looks the bus up in the registry on each call, and Body, SnapTo, SetKinematic and StopIfMoving
 * build on it, so they do nothing when there is no bus.
 */
#include "game/level/StageBus.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/level/BayFootprint.h"
#include "game/level/GameObjectsContainer.h"
#include "game/ui/ParkingGuide.h"
#include "game/vehicle/VehicleProperties.h"

#include <glm/geometric.hpp>

namespace trailbus {

namespace {

constexpr float kAtRest = 0.01f;

}  // namespace

engine::GameObject* StageBus::Active() {
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    return container ? container->playerObj.Get() : nullptr;
}

engine::RigidBody* StageBus::Body() {
    engine::GameObject* bus = Active();
    return bus ? bus->GetComponent<engine::RigidBody>() : nullptr;
}

// The tag may be on the collider's own object or on the object of its rigid body, as when a child
// part of the bus touches first.
bool StageBus::IsPlayer(const engine::Collider& other) {
    if (other.gameObject().CompareTag("Player")) return true;
    const engine::RigidBody* body = other.attachedRigidbody();
    return body && body->gameObject().CompareTag("Player");
}

bool StageBus::StandsWithin(const engine::BoxCollider& bay, const engine::Collider& other) {
    return BayFootprint::Of(bay, other).Inside();
}

VehicleProperties* StageBus::PropertiesOf(const engine::Collider& other) {
    return other.gameObject().GetComponentInParent<VehicleProperties>();
}

void StageBus::SnapTo(const engine::GameObject& spot) {
    engine::GameObject* bus = Active();
    if (!bus) return;
    const glm::vec3 position = spot.transform.position();
    const glm::quat rotation = spot.transform.rotation();
    bus->transform.SetPositionAndRotation(position, rotation);
    // The body gets the same pose as the transform, so the simulation continues from the spot and
    // not from where the bus was.
    if (engine::RigidBody* body = Body()) body->Teleport(position, rotation);
}

void StageBus::CloseBay(engine::GameObject& bay) {
    auto* volume = bay.GetComponent<engine::BoxCollider>();
    if (!volume) return;
    // The guide is told first, while the volume it is handed still exists.
    ParkingGuide::BusParked(volume);
    bay.world().Destroy(*volume);
}

void StageBus::SetKinematic(bool kinematic) {
    if (engine::RigidBody* body = Body()) body->isKinematic = kinematic;
}

void StageBus::StopIfMoving() {
    engine::RigidBody* body = Body();
    if (!body) return;
    // Turning counts as well as travel, so a bus spinning on the spot is also stopped.
    if (glm::length(body->velocity()) > kAtRest || glm::length(body->angularVelocity()) > kAtRest) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
}

}  // namespace trailbus
