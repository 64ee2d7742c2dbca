#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Key.h"
#include "engine/render/Camera.h"
#include "game/vehicle/CameraOrbitSettings.h"
#include "game/vehicle/CameraSmoothFollowSettings.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace trailbus {

// The driving view, moved after all movement of the frame: a fixed mount in the bus, a chase view
// behind it, or an orbit the player turns and pinches (or that circles the bus by itself). It moves
// its own object.
class VehicleCameraController : public engine::Component {
public:
    enum class Mode { Fixed = 0, SmoothFollow = 1, MouseOrbit = 2 };

    engine::Ref<engine::Camera> _Camera;  // its near clip becomes 2 when self-orbit starts
    bool useCameraOffset = false;         // aim height scales with CameraHeight
    glm::vec3 CameraOffset{0.0f};         // only z: shifts the orbit centre along the camera's forward axis
    float defaultCameraDistance = 6.0f;   // chase distance, metres
    float CameraDistance = 6.0f;          // current chase or orbit distance, metres
    float CameraHeight = 3.5f;            // chase height above the target, metres
    Mode mode = Mode::SmoothFollow;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> targetFixedPosition;  // mount of the fixed mode
    engine::Key changeCameraKey = engine::Key::C;
    CameraOrbitSettings orbitSettings;
    CameraSmoothFollowSettings smoothFollowSettings;
    bool AutoRotate = false;               // orbit mode circles the target by itself
    bool isShowBack = true;                // the chase takes `backValue` as the target's world-z speed
    float backValue = 0.0f;                // m/s
    glm::vec2 AutoOrbit{0.025f, 0.025f};   // x: self-orbit yaw step per frame, times horizontalSpeed
    glm::vec2 OrbitSpeed{0.025f, 0.025f};  // y: self-orbit pitch, degrees

    // Re-targets the camera once the level's bus is active: orbit from the current view, chase
    // reset, and the current distance taken as the chase distance.
    void DoThisOnEnable();
    // Stops following after `time` scaled seconds (a delayed call "MakeItNull").
    void SetTargetNull(float time);
    void MakeItNull();
    // Self-orbit in the orbit mode.
    void MouseChangeToOrbit();
    void setAuto();
    // Starts the chase afresh behind the target (the level's bus when there is none).
    void ResetSmoothFollow();

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

private:
    void InitializeOrbit();
    void SmoothFollowStep();
    void OrbitStep();
    void PinchZoom();
    glm::vec3 AimOffset() const;

    float m_orbitX = 0.0f;  // degrees
    float m_orbitY = 0.0f;  // degrees
    float m_orbitDistance = 0.0f;
    glm::vec3 m_smoothLastPos{0.0f};
    glm::vec3 m_smoothVelocity{0.0f};
    float m_smoothTargetAngle = 0.0f;  // degrees
    bool isreset = false;
    bool AnotherOnce = false;
    Mode m_prevMode = Mode::SmoothFollow;
    float m_prevPinchDistance = -1.0f;  // pixels between two fingers last frame; below 0 without a pinch
};

}  // namespace trailbus
