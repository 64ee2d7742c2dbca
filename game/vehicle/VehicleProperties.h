#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <vector>

namespace engine {
class Collider;
}

namespace trailbus {

// The game's component on every bus: turns the bus's contacts with tagged trigger volumes into
// game effects (fall, finish, coins, boost, water, mud, tunnels, obstacle hit, tow) and carries the
// bus's own scene parts that the level parts reach through it.
class VehicleProperties : public engine::Component {
public:
    engine::Ref<engine::GameObject> waterEffect;  // spray shown while in water
    engine::Ref<engine::GameObject> coinEffectPosition;
    engine::Ref<engine::GameObject> Arrow;         // guidance arrow, carries a LookAtTargetController
    engine::Ref<engine::GameObject> DoorAnimated;  // its animator has the bools "open" and "close"
    engine::Ref<engine::GameObject> finCamera;     // shows the bus at the level's end
    engine::Ref<engine::GameObject> SittingPropCivilian;
    engine::Ref<engine::GameObject> SittingPropConstructionWorker;
    std::vector<engine::Ref<engine::GameObject>> PickUpPath;   // stop to door, path i for passenger i
    std::vector<engine::Ref<engine::GameObject>> DropOffPath;  // door away, path i for passenger i
    engine::Ref<engine::GameObject> SecurityCheckerPoint;      // the security guard's path

    void OnlyOpenGate();
    void OnlyCloseGate();
    // The reward of the weight advert: hides the HUD's IncreaseWeight button.
    void UpdateWeight();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void SetDoor(bool open);
    void DisablePlayerInput();
    void HitObstacle(engine::Collider& cone);
    void EnterTunnel();
    void BlinkObstacle();
    // Moves the follow camera's height over 5/3 s of game time, one step at the end of each frame.
    engine::Routine ChangeCameraHeight(float from, float to);

    bool IsOnce = true;  // the finish and the tow act once; the tow's exit arms them again
    bool Once = false;   // the obstacle hit acts once per level
    bool loopColor = false;
    engine::Ref<engine::Collider> col;  // the hit obstacle
    bool boolTun = false;
    int tun = 0;
    float _drag = 0.0f;
    float _angularDrag = 0.0f;
    float counter = 0.0f;  // real seconds since the hit obstacle last changed colour
    float elapsedTime = 0.0f;
    float waitTime = 0.0f;
    engine::RoutineHandle routine;   // raises the camera
    engine::RoutineHandle routine1;  // lowers the camera
    engine::Ref<engine::GameObject> coinEffect;
};

}  // namespace trailbus
