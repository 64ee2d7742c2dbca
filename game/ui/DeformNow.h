#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleBurst.h"
#include "engine/vehicle/VehicleController.h"

#include <glm/vec3.hpp>

namespace engine {
class DeformableSurface;
}

namespace trailbus {

// Sits on a wheel of the bus and leaves its rut in soft ground: each frame the wheel stands on a
// collider that carries a deformable surface, that surface gives by `deformAmount` where the tyre
// touches it, and the dirt flies while it does.
class DeformNow : public engine::Component {
public:
    bool DoDeform = true;
    glm::vec3 deformAmount{0.0f, -0.02f, 0.0f};  // world metres the surface is pushed each frame
    float DirtDamping = 1.0f;                    // dirt particles per second for each m/s of the bus
    engine::Ref<engine::ParticleBurst> dirt;     // optional; emits only while a rut is being made

    // Finds the bus's vehicle controller and which of its wheels this object is.
    void Start() override;
    void Update() override;

private:
    // The deformable surface the tyre stands on, with where they touch; null when there is none.
    engine::DeformableSurface* SoftGroundUnder(glm::vec3& contact) const;
    void ThrowDirt(bool deforming);

    engine::Ref<engine::VehicleController> vehicle_;
    int wheel_ = -1;
};

}  // namespace trailbus
