#pragma once

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btCollisionObject;
class btCollisionWorld;

namespace engine {

// Suspension rays of one vehicle: they meet solid surfaces only, never trigger volumes and never
// the vehicle's own body. Boxes are met exactly: Bullet's general ray test is off by millimetres
// on large boxes, which a heavy vehicle's stiff suspension turns into a constant shudder.
class VehicleRaycaster : public btVehicleRaycaster {
public:
    VehicleRaycaster(btCollisionWorld& world, const btCollisionObject& chassis)
        : world_(world), chassis_(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    btCollisionWorld& world_;
    const btCollisionObject& chassis_;
};

}  // namespace engine
