#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "game/level/Checkpoint.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace trailbus {

// A fuel station bay. The bus stands inside it until the HUD's parking gauge fills, is snapped onto
// the pump and refuelled with the controls hidden: the attendant starts the pump, the fuel gauge
// fills over five seconds with the pump sound, and the attendant finishes. Driving then resumes
// and the station reports its checkpoint, or the level completes. A station serves the bus once.
class FuelStation : public engine::Component {
public:
    engine::Ref<engine::Animator> fuelGuy;           // "State": -2 fuelling, 0 idle; bool "reverseFuel"
    engine::Ref<engine::GameObject> playerPosition;  // the pump bay
    engine::Ref<engine::GameObject> ParkingImage;    // the parking gauge object, hidden once parked
    engine::Ref<engine::GameObject> Camera;          // the station camera
    engine::Ref<engine::GameObject> fuelObj;         // the hose, shown when fuelling starts
    engine::Ref<Checkpoint> checkpoint;              // reported when fuelling ends
    bool isLevelComplete = false;                    // the level completes when fuelling ends

    bool parked() const { return isParking; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Park();
    void StartFuelling();
    engine::Routine FuellingStart();
    engine::Routine FuellingEnd();

    engine::Ref<engine::GameObject> player;
    bool isParking = false;
    bool filling = false;
    engine::Ref<engine::Image> FillingParkingImage;  // the HUD's parking gauge
    engine::Ref<engine::Image> FuellingImage;        // the HUD's fuel gauge
    engine::RoutineHandle fuellingStartRoutine;
    engine::RoutineHandle fuellingEndRoutine;
};

}  // namespace trailbus
