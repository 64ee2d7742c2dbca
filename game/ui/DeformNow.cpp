/*
 * Presses a rut under one wheel. Start finds the vehicle and which wheel this object is; each
 * frame Update asks SoftGroundUnder for a surface and contact point, deforms it there, and tells
 * ThrowDirt whether it did. With no vehicle or no matching wheel, no surface is found and the dirt
 * stays off.
 */
#include "game/ui/DeformNow.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DeformableSurface.h"

#include <cmath>

namespace trailbus {

namespace {

// The ray starts this far above the tyre's contact, over soft ground the tyre sinks into, and looks
// as far below.
constexpr float kProbe = 0.3f;

}  // namespace

void DeformNow::Start() {
    vehicle_ = gameObject().GetComponentInParent<engine::VehicleController>();
    if (!vehicle_) return;
    for (int i = 0; i < vehicle_->wheelCount(); ++i) {
        if (vehicle_->wheels[static_cast<size_t>(i)].visual.Get() == &gameObject()) wheel_ = i;
    }
}

void DeformNow::Update() {
    glm::vec3 contact{0.0f};
    engine::DeformableSurface* surface = DoDeform ? SoftGroundUnder(contact) : nullptr;
    if (surface) surface->Deform(contact, deformAmount);
    ThrowDirt(surface != nullptr);
}

engine::DeformableSurface* DeformNow::SoftGroundUnder(glm::vec3& contact) const {
    if (!vehicle_ || wheel_ < 0) return nullptr;
    const engine::WheelPose pose = vehicle_->wheelPose(wheel_);
    if (!pose.grounded) return nullptr;
    const glm::vec3 up = vehicle_->transform().up();
    // Lowers the wheel's position by its radius along the vehicle's own up, so the contact also
    // fits a tilted bus.
    contact = pose.position - up * vehicle_->wheels[static_cast<size_t>(wheel_)].radius;
    // Soft ground is found by the trigger that carries its surface.
    const auto hit = world().physics().Raycast(contact + up * kProbe, -up, 2.0f * kProbe,
                                               engine::PhysicsWorld::kAllLayers, true);
    if (!hit || !hit->collider) return nullptr;
    return hit->collider->gameObject().GetComponent<engine::DeformableSurface>();
}

void DeformNow::ThrowDirt(bool deforming) {
    engine::ParticleBurst* particles = dirt.Get();
    if (!particles) return;
    if (!deforming) {
        if (particles->isEmitting()) particles->Stop();
        return;
    }
    // A surface is found only with a vehicle, so vehicle_ is set here. Reversing throws dirt too:
    // at DirtDamping 1, a speed of -5 gives 5 particles per second.
    particles->emitRate = DirtDamping * std::abs(vehicle_->m_speed);
    if (!particles->isEmitting()) particles->Play();
}

}  // namespace trailbus
