#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/render/Camera.h"

#include <glm/vec3.hpp>

#include <vector>

namespace trailbus {

// Moves, turns and zooms a cutscene camera: along a path of points or to one point, looking at a
// target or taking each point's rotation, from one field of view to another. Runs on scaled time,
// so a paused game holds the shot.
class CameraAnimation : public engine::Component {
public:
    struct PositionSettings {
        float Damping = 2.0f;  // metres per second
        bool isFollowPath = false;
        engine::Ref<engine::GameObject> MoveToPoint;  // the one point of single-point mode
        bool isLoop = false;                          // after the last point, start at point 0 again
        float distanceToChangePoint = 0.5f;           // metres at which a point counts as reached
        int pointIndex = 0;
        float distanceToNextPoint = 0.0f;
        std::vector<engine::Ref<engine::GameObject>> MoveToPoints;
        engine::SceneEvent<> OnReachingWaypoint;  // a point before the last is reached
        engine::SceneEvent<> OnReachingEnd;       // the last point (the one point) is reached
    };
    struct RotationSettings {
        bool isLookAtTarget = false;
        bool isTargetPlayer = false;  // the target is the player bus, taken on the first frame
        bool isFollowRotation = false;
        engine::Ref<engine::GameObject> Target;
        glm::vec3 Offset{0.0f};  // added to the target's position to give the point looked at
        bool smoothRot = false;
        float Damping = 2.0f;  // look: blend per second; follow: degrees per second
    };
    struct ZoomSettings {
        float initFOV = 60.0f;
        float newFOV = 30.0f;
        float LerpTime = 10.0f;  // seconds from initFOV to newFOV
    };

    engine::Ref<engine::Camera> Camera;  // a camera below this object when left empty
    bool isMove = false;
    bool isRotate = false;
    bool isFOV = false;
    PositionSettings positionSettings;
    RotationSettings rotationSettings;
    ZoomSettings zoomSettings;

    float t = 0.0f;  // zoom progress 0..1
    bool Once = false;
    bool DoLerp = true;
    bool reachWaypoint = false;
    bool reachEnd = false;
    glm::vec3 targetPos{0.0f};
    engine::Ref<engine::GameObject> transWaypoint;  // the current point of the path

    // Stops the zoom, or with false starts it again from initFOV.
    void HandleFOVLerp(bool stop);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void FindWaypoint();
    void Move(engine::Transform& view, float frame);
    void Turn(engine::Transform& view, float frame);
    void Zoom(engine::Camera& camera, float frame);
};

}  // namespace trailbus
