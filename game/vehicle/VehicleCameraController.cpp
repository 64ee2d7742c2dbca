/*
 * LateUpdate reads the camera key, resets the chase when the mode has changed, and runs one of
 * three views: fixed to a mount, chasing the bus, or orbiting it. Both moving views ease from the
 * camera's present transform, so a change of mode blends instead of jumping. CameraDistance is
 * shared between them: the orbit zooms it, and the chase puts it back to defaultCameraDistance.
 * While target is null, these two views leave the camera where it is.
 */
#include "game/vehicle/VehicleCameraController.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/level/GameObjectsContainer.h"
#include "game/ui/UIManagerObject.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace trailbus {

namespace {

constexpr float kPinchMetresPerPixel = 0.008f;
// Near standstill the measured direction is mostly noise and would swing the camera about.
constexpr float kChaseMinimumSpeed = 1.0f;  // m/s below which the chase keeps its direction

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Heading about world up in degrees, 0 along +Z and 90 along +X.
float YawOf(const glm::quat& rotation) {
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(forward.x, forward.z));
}

// Degrees below the horizon.
float PitchOf(const glm::quat& rotation) {
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    // Rounding can push the value slightly past 1, where asin would return NaN.
    return glm::degrees(std::asin(std::clamp(-forward.y, -1.0f, 1.0f)));
}

// Pitch is applied first, then yaw about world up, so the result has no roll.
glm::quat FromYawPitch(float yaw, float pitch) {
    return glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
}

// Moves `from` towards `to` by the fraction `t` the short way round.
float LerpAngle(float from, float to, float t) {
    // From 350 to 10 the remainder is 20, not -340, so half way is 360. The result may leave the 0
    // to 360 range, which the trigonometry here accepts.
    return from + std::remainder(to - from, 360.0f) * t;
}

VehicleCameraController::Mode NextMode(VehicleCameraController::Mode mode) {
    using Mode = VehicleCameraController::Mode;
    switch (mode) {
        case Mode::Fixed:
            return Mode::SmoothFollow;
        case Mode::SmoothFollow:
            return Mode::MouseOrbit;
        case Mode::MouseOrbit:
            return Mode::Fixed;
    }
    return Mode::SmoothFollow;
}

}  // namespace

void VehicleCameraController::DoThisOnEnable() {
    InitializeOrbit();
    ResetSmoothFollow();
    // Takes the present distance as the one the chase view returns to.
    defaultCameraDistance = CameraDistance;
}

void VehicleCameraController::SetTargetNull(float time) {
    Invoke("MakeItNull", time, [this] { MakeItNull(); });
}

// The target stays empty until it is assigned or ResetSmoothFollow refills it from the player
// object, for instance at the next mode change.
void VehicleCameraController::MakeItNull() {
    target = nullptr;
}

// Only sets the mode; the next LateUpdate notices the change and prepares the view.
void VehicleCameraController::MouseChangeToOrbit() {
    AutoRotate = true;
    mode = Mode::MouseOrbit;
}

void VehicleCameraController::setAuto() {
    MouseChangeToOrbit();
}

void VehicleCameraController::OnEnable() {
    InitializeOrbit();
    ResetSmoothFollow();
}

void VehicleCameraController::Start() {
    defaultCameraDistance = CameraDistance;
}

// Seeds the orbit from the camera's present angles, so it starts from the current view.
void VehicleCameraController::InitializeOrbit() {
    m_orbitDistance = CameraDistance;
    m_orbitX = YawOf(transform().rotation());
    m_orbitY = PitchOf(transform().rotation());
}

void VehicleCameraController::ResetSmoothFollow() {
    if (!target) {
        GameObjectsContainer* container = GameObjectsContainer::Instance;
        if (!container || !container->playerObj) return;
        target = container->playerObj;
    }
    const engine::Transform& followed = target->transform;
    m_smoothLastPos = followed.position();
    // Starts the smoothed velocity along the target's heading, so the chase has a direction before
    // the bus has moved.
    m_smoothVelocity = followed.forward() * 2.0f;
    m_smoothTargetAngle = YawOf(followed.rotation());
}

void VehicleCameraController::LateUpdate() {
    const engine::Input& input = world().input();
    // Not under a panel nor in a staged scene: the camera key is one of the driving controls.
    const bool controlsLive = !UIManagerObject::instance || UIManagerObject::instance->layers.ControlsShown();
    if (controlsLive &&
        (input.GetKeyDown(changeCameraKey) || input.GetButtonDown(engine::kButtonCameraChange)))
        mode = NextMode(mode);
    // Comparing with the previous mode catches changes made by the key as well as by other
    // methods.
    if (mode != m_prevMode) {
        ResetSmoothFollow();
        m_prevMode = mode;
    }
    switch (mode) {
        case Mode::Fixed: {
            // The mount takes precedence; the target itself serves when there is none.
            const engine::GameObject* mount = targetFixedPosition ? targetFixedPosition.Get() : target.Get();
            if (mount)
                transform().SetPositionAndRotation(mount->transform.position(), mount->transform.rotation());
            // Cleared in the other two views so that the next entry into orbit initialises it
            // again.
            isreset = false;
            break;
        }
        case Mode::SmoothFollow:
            // Drops any zoom left over from the orbit.
            CameraDistance = defaultCameraDistance;
            SmoothFollowStep();
            isreset = false;
            break;
        case Mode::MouseOrbit:
            if (!isreset) {
                InitializeOrbit();
                isreset = true;
            }
            OrbitStep();
            break;
    }
}

void VehicleCameraController::SmoothFollowStep() {
    if (!target) return;
    const float dt = world().time().deltaTime();
    const glm::vec3 position = target->transform.position();
    // Velocity is the change of position over time, so a zero-length frame has to be skipped to
    // avoid dividing by zero.
    if (dt > 0.0f) {
        glm::vec3 velocity((position.x - m_smoothLastPos.x) / dt, 0.0f,
                           (position.z - m_smoothLastPos.z) / dt);
        if (isShowBack) velocity.z = backValue;
        if (glm::length(velocity) > kChaseMinimumSpeed) {
            // With velocityDamping 5, a 0.02 s frame takes over 0.1 of the new velocity, which
            // smooths out jerks in the travel direction.
            m_smoothVelocity =
                glm::mix(m_smoothVelocity, velocity, Clamp01(smoothFollowSettings.velocityDamping * dt));
            m_smoothTargetAngle = glm::degrees(std::atan2(m_smoothVelocity.x, m_smoothVelocity.z));
        }
    }
    m_smoothLastPos = position;
    // Overrides the travel direction with the target's own heading.
    if (!smoothFollowSettings.followVelocity) m_smoothTargetAngle = YawOf(target->transform.rotation());

    engine::Transform& self = transform();
    const float yaw = LerpAngle(YawOf(self.rotation()), m_smoothTargetAngle,
                                Clamp01(smoothFollowSettings.rotationDamping * dt));
    const float height = glm::mix(self.position().y, position.y + CameraHeight,
                                  Clamp01(smoothFollowSettings.heightDamping * dt));
    // At yaw 0 and CameraDistance 10 the camera stands 10 m behind the target along -Z. Height is
    // eased separately and replaces y afterwards.
    glm::vec3 placed = position - FromYawPitch(yaw, 0.0f) * glm::vec3(0, 0, 1) * CameraDistance;
    placed.y = height;
    self.SetPosition(placed);
    self.LookAt(position + AimOffset());
}

void VehicleCameraController::OrbitStep() {
    if (!target) return;
    const float dt = world().time().deltaTime();
    const engine::Input& input = world().input();
    if (AutoRotate) {
        // Runs once, on the first automatic orbit step.
        if (!AnotherOnce) {
            AnotherOnce = true;
            CameraDistance = defaultCameraDistance;
            if (_Camera) _Camera->nearClipPlane = 2.0f;
        }
        m_orbitX += AutoOrbit.x * orbitSettings.horizontalSpeed;
        // The automatic orbit holds a set pitch, still subject to the clamp below.
        m_orbitY = OrbitSpeed.y;
    } else {
        m_orbitX += input.GetAxis(engine::kAxisMouseX) * orbitSettings.horizontalSpeed;
        // Positive pitch looks down from above, so moving the mouse up lowers the camera.
        m_orbitY -= input.GetAxis(engine::kAxisMouseY) * orbitSettings.verticalSpeed;
    }
    PinchZoom();
    // The default limits of -20 and 80 stay clear of 90 degrees, where forward is vertical and yaw
    // can no longer be read from it.
    m_orbitY = std::clamp(m_orbitY, orbitSettings.minVerticalAngle, orbitSettings.maxVerticalAngle);
    // Must follow PinchZoom, which changes CameraDistance without a limit. m_orbitDistance then
    // eases towards the clamped value.
    CameraDistance = std::clamp(CameraDistance, orbitSettings.minDistance, orbitSettings.maxDistance);
    m_orbitDistance = glm::mix(m_orbitDistance, CameraDistance, Clamp01(orbitSettings.distanceDamping * dt));

    // Yaw and pitch ease on their own: blending whole rotations would roll the horizon while both
    // change, and keep the roll of a tilted view the orbit started from.
    engine::Transform& self = transform();
    const float ease = Clamp01(orbitSettings.orbitDamping * dt);
    const glm::quat rotation = FromYawPitch(LerpAngle(YawOf(self.rotation()), m_orbitX, ease),
                                            glm::mix(PitchOf(self.rotation()), m_orbitY, ease));
    self.SetRotation(rotation);
    // Uses forward after SetRotation, so the offset matches this frame's view.
    const glm::vec3 centre = target->transform.position() + CameraOffset.z * self.forward() + AimOffset();
    self.SetPosition(centre + rotation * glm::vec3(0, 0, -m_orbitDistance));
}

void VehicleCameraController::PinchZoom() {
    const auto& touches = world().input().touches();
    if (touches.size() != 2) {
        // -1 marks that no pinch is under way, so the first frame with two fingers only records
        // their spread and the zoom does not jump.
        m_prevPinchDistance = -1.0f;
        return;
    }
    const float spread = glm::distance(touches[0].position, touches[1].position);
    // Spreading the fingers from 200 to 300 pixels gives -100 * 0.008, bringing the camera 0.8 m
    // closer.
    if (m_prevPinchDistance >= 0.0f) CameraDistance += (m_prevPinchDistance - spread) * kPinchMetresPerPixel;
    m_prevPinchDistance = spread;
}

glm::vec3 VehicleCameraController::AimOffset() const {
    const float ratio = smoothFollowSettings.viewHeightRatio;
    // With ratio 0.5 and CameraHeight 4 the aim point is 2 m up when useCameraOffset is set,
    // otherwise 0.5 m.
    return glm::vec3(0, 1, 0) * (useCameraOffset ? CameraHeight * ratio : ratio);
}

}  // namespace trailbus
