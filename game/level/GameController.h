#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"

#include <cstdint>

namespace trailbus {

// The level scene's operations on the bus and the driving interface: freezing and releasing the
// bus, hiding the controls and stopping the clock during staged scenes, switching the level sounds.
class GameController : public engine::Component {
public:
    static GameController* Instance;
    // Set by the level manager when it wakes and back to 0 when the controller goes with its scene.
    static int currentLevel;   // table index of the level in play (career and parking only)
    static int currentPlayer;  // index of the bus in play

    GameController();
    ~GameController() override;

    float parkingSpeed = 0.0f;    // stop gauge fill per second while the bus stands in a bay
    float AllCameraFar = 180.0f;  // far clip distance of cutscene cameras
    uint32_t cutsceneLayerMask = 0;

    // 0 frees the bus's body and makes it dynamic; -1 freezes its world x and z position (it can
    // still fall and turn); any other value does nothing.
    static void SetRigidConstraint(int con);
    // Waits until the bus's throttle input is non-zero, then frees the bus. Start it on Instance.
    static engine::Routine WaitForRigid();
    // Shows or hides the control buttons, the on-screen driving controls and the bus's guidance
    // arrow and runs or stops the clock;
    // showing them also brings the sky camera and rain back and waits for the throttle again.
    static void ManageUIDuringCutscene(bool toggle);
    // Makes the rain and the sky camera children of `parent`, the sky camera at its origin.
    static void MakeSkyCamChild(engine::GameObject& parent);
    // Switches the bus's engine sound and the rain and thunder sources, and mutes the music while
    // they are off.
    static void ManageSounds(bool sound);
    // The sound manager's click, when there is one.
    static void ButtonSFX();
    static void ChangeCameraProperties(engine::Camera& camera, engine::CameraClearFlags clearFlags);
};

}  // namespace trailbus
