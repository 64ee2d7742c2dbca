#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "game/level/Checkpoint.h"

namespace engine {
class Collider;
}

namespace trailbus {

// A guarded parking bay. The bus parks by staying inside the bay's volume until the HUD's parking
// gauge fills; it is then snapped onto the spot, the gate closes and the guards walk their rounds
// with the controls hidden. The check ends when the first guard has passed his fifth waypoint: the
// gate opens, driving resumes and the bay reports its checkpoint. A bay parks the bus once.
class TriggerParking : public engine::Component {
public:
    engine::Ref<engine::GameObject> playerPosition;  // the exact spot the bus is put on
    // Each guard has an Animator ("State": 1 standing, 0 walking) and a PathWalker.
    engine::Ref<engine::GameObject> securityGuard;
    engine::Ref<engine::GameObject> securityGuard2;
    engine::Ref<engine::GameObject> gate;          // its Animator's bool "isOpen"
    engine::Ref<engine::GameObject> parkingPoint;  // the marker, hidden once parked
    engine::Ref<Checkpoint> checkpoint;            // reported when the check ends

    bool parked() const { return isPark; }

    void OnEnable() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Ends the check once the first guard's walker has passed waypoint 4. Bound to a waypoint of his
    // path in the scene.
    void FinishSecurityScan();
    // Stops the first guard; for seconds > 0 he walks on after that many scaled seconds. Bound to
    // waypoints of his path in the scene.
    void Pause(float seconds);

private:
    void Park(engine::Collider& other);
    engine::Routine SecurityCheck();
    engine::Routine EndSecurityCheck();
    void SetGuardState(const engine::Ref<engine::GameObject>& guard, int state);
    void StartWalking(const engine::Ref<engine::GameObject>& guard);
    void SetGateOpen(bool open);
    void ShowGauge(bool shown);

    bool isPark = false;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::Image> parkingImage;
};

}  // namespace trailbus
