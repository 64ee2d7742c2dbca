#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "game/level/Checkpoint.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace trailbus {

// A bus stop beside the road. The bus stops by standing inside its bay until the HUD's stop gauge
// fills; it is then snapped onto the bay and the passenger scene plays with the controls hidden:
// the stop camera shows the bus, the door opens, the passengers walk in (pick-up) or out (drop-off)
// along the bus's walking paths, the door closes and driving resumes. A pick-up stop then reports
// its checkpoint and never triggers again; a drop-off stop, or one marked so, completes the level.
//
// Children by position: 0 is shown when the level starts at the stop, 1 is hidden when the bus parks.
class TriggerParkingBusStop : public engine::Component {
public:
    bool isPickup = false;
    bool isDropOff = false;
    bool isCompleteNow = false;                      // the level completes when this stop's scene ends
    bool isAutoStart = false;                        // the level begins with the bus standing at this stop
    engine::Ref<engine::GameObject> playerPosition;  // the bay the bus is put on
    engine::Ref<engine::GameObject> walkObject;      // parent of the walking passengers
    engine::Ref<engine::GameObject> cam;             // the stop camera
    engine::Ref<Checkpoint> checkpointScript;        // reported after a pick-up
    std::vector<engine::Ref<engine::GameObject>> civilianSpawnPoint;  // passenger i stands at point i

    bool parked() const { return isPark; }

    // Gives the passenger its route, path `no` of the bus's pick-up or drop-off paths; nothing when
    // the bus has no such path or the stop is neither kind.
    void manageSpline(engine::GameObject& passenger, int no);
    // Creates a standing passenger at each spawn point, of the level's kind, under walkObject, routed
    // by manageSpline and listed in LevelManger::civilians. `moveToPath` false starts each on its
    // route instead of walking to it.
    void CreatePassengers(bool moveToPath);
    // Parks the bus here at once, without the gauge and the stop camera.
    void IsAutoStartGame();
    // Starts the passenger scene.
    void OpenDoor();

    void Start() override;
    void Update() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Routine TakeGaugeThenAutoStart();
    engine::Routine PassengerScene();
    void TakeTheBus();
    void SetDoor(bool open);
    void SetSeatedPassengersShown(bool shown);
    void EndScene();

    bool isPark = false;
    bool IsFilling = false;       // the bus stands within the bay's lines now
    bool isStartTrigger = false;  // the bus has touched the bay at least once
    bool isInBay = false;         // the bus touches the bay now
    bool showsGauge = false;      // this stop has the gauge shown
    engine::RoutineHandle routine;
    engine::Ref<engine::Image> parkingImage;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::Animator> anim;
    std::string openBool = "open";
    std::string closeBool = "close";
};

}  // namespace trailbus
