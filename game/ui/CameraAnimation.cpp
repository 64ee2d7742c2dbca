/*
 * Drives a camera shot frame by frame: Update looks up the current waypoint, then moves, turns and
 * zooms, each step only when its flag is on. The lookup comes first, so a frame in which Move
 * advances pointIndex still turns by the point it began with. Zoom progress is kept between frames
 * and restarts through HandleFOVLerp when the object is enabled.
 */
#include "game/ui/CameraAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/Motion.h"
#include "engine/core/World.h"
#include "game/level/GameObjectsContainer.h"

#include <exception>

namespace trailbus {

namespace {

// a + (b − a) × t, exactly b once t reaches 1, so a zoom always arrives.
float Lerp(float a, float b, float t) {
    return t >= 1.0f ? b : a + (b - a) * t;
}

}  // namespace

void CameraAnimation::Awake() {
    if (!Camera) Camera = gameObject().GetComponentInChildren<engine::Camera>(true);
}

void CameraAnimation::OnEnable() {
    if (isFOV) HandleFOVLerp(false);
}

void CameraAnimation::Start() {
    // The player object is read once here; without a container the Target already set stays.
    if (!rotationSettings.isTargetPlayer) return;
    if (GameObjectsContainer* container = GameObjectsContainer::Instance)
        rotationSettings.Target = container->playerObj;
}

void CameraAnimation::HandleFOVLerp(bool stop) {
    // Stopping leaves the field of view where it stands, since DoLerp alone decides whether Zoom
    // runs.
    if (stop) {
        DoLerp = false;
        return;
    }
    DoLerp = true;
    Once = false;
    t = 0.0f;
}

void CameraAnimation::Update() {
    if (world().time().timeScale() <= 0.0f || !Camera) return;
    const float frame = world().time().deltaTime();
    // An exception that gets this far is logged and costs only the rest of this frame's steps; the
    // next frame tries again.
    try {
        engine::Transform& view = Camera->transform();
        FindWaypoint();
        if (isMove) Move(view, frame);
        if (isRotate) Turn(view, frame);
        if (isFOV) Zoom(*Camera, frame);
    } catch (const std::exception& error) {
        world().log().Errorf("CameraAnimation{}", error.what());
    }
}

void CameraAnimation::FindWaypoint() {
    const auto& points = positionSettings.MoveToPoints;
    const int index = positionSettings.pointIndex;
    // Cleared first, so an index outside the list leaves no waypoint instead of an old one.
    transWaypoint = {};
    if (index >= 0 && static_cast<size_t>(index) < points.size()) transWaypoint = points[index];
}

void CameraAnimation::Move(engine::Transform& view, float frame) {
    PositionSettings& path = positionSettings;
    if (path.isFollowPath) {
        if (transWaypoint) targetPos = transWaypoint->transform.position();
        path.distanceToNextPoint = glm::distance(view.position(), targetPos);
        if (transWaypoint && path.distanceToNextPoint < path.distanceToChangePoint) {
            reachWaypoint = true;
            // The event comes before the index moves on, so its listeners still see the point just
            // reached. With 3 points, indices 0 and 1 take this branch and index 2 takes the end
            // branch.
            if (static_cast<size_t>(path.pointIndex) + 1 < path.MoveToPoints.size()) {
                path.OnReachingWaypoint.Invoke();
                ++path.pointIndex;
            } else {
                // The camera remains near the last point in later frames, so reachEnd keeps the
                // end event from repeating. A loop clears it for the next round.
                if (!reachEnd) {
                    reachEnd = true;
                    path.OnReachingEnd.Invoke();
                }
                if (path.isLoop) {
                    path.pointIndex = 0;
                    reachEnd = false;
                }
            }
        }
    } else if (path.MoveToPoint) {
        targetPos = path.MoveToPoint->transform.position();
        path.distanceToNextPoint = glm::distance(view.position(), targetPos);
        if (!reachEnd && path.distanceToNextPoint <= path.distanceToChangePoint) {
            reachEnd = true;
            path.OnReachingEnd.Invoke();
        }
    } else {
        return;
    }
    view.SetPosition(engine::MoveTowards(view.position(), targetPos, path.Damping * frame));
}

void CameraAnimation::Turn(engine::Transform& view, float frame) {
    RotationSettings& turn = rotationSettings;
    if (turn.isLookAtTarget && turn.Target) {
        const glm::vec3 lookPoint = turn.Target->transform.position() + turn.Offset;
        const glm::quat look = engine::LookRotation(lookPoint - view.position());
        view.SetRotation(turn.smoothRot
                             ? glm::slerp(view.rotation(), look, engine::BlendFraction(turn.Damping, frame))
                             : look);
    }
    // Runs after the look step, so with both flags on it starts from the rotation just set. The
    // waypoint replaces whatever Target held.
    if (turn.isFollowRotation) {
        if (transWaypoint) turn.Target = transWaypoint;
        if (turn.smoothRot && turn.Target)
            view.SetRotation(engine::RotateTowards(view.rotation(), turn.Target->transform.rotation(),
                                                   turn.Damping * frame));
    }
}

void CameraAnimation::Zoom(engine::Camera& camera, float frame) {
    if (!DoLerp) return;
    t += frame / zoomSettings.LerpTime;
    // From 60 to 30 over 10 seconds, t is 0.5 after 5 seconds and the field of view 45. At 1 Lerp
    // returns newFOV itself, so the exact comparison below ends the zoom.
    camera.fieldOfView = Lerp(zoomSettings.initFOV, zoomSettings.newFOV, std::clamp(t, 0.0f, 1.0f));
    if (camera.fieldOfView == zoomSettings.newFOV) {
        Once = true;
        DoLerp = false;
        t = 0.0f;
    }
}

}  // namespace trailbus
