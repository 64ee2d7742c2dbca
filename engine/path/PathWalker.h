#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"

#include <glm/vec3.hpp>

#include <deque>

namespace engine {

// Moves its object along a path of waypoints at a steady speed. The waypoints are the children of
// `pathContainer` in child order, read where they stand every frame, so a path that is a child of
// a moving object moves with it. Enabling the walker starts the walk at the path's beginning;
// disabling it stops the walker where it is. Movement runs in Update on scaled time.
class PathWalker : public Component {
public:
    Ref<GameObject> pathContainer;     // the path; without one (or without waypoints) the walker stands
    float speed = 1.5f;                // metres per scaled second
    bool moveToPath = true;            // walk from where it stands to waypoint 0, else start on it
    bool loop = false;                 // after the last waypoint walk on to waypoint 0 again
    bool faceWalkingDirection = true;  // turn about +Y towards where it walks
    // False: the walker keeps the height it stands at and follows the waypoints across the ground
    // only, as a person on flat ground follows a path laid out in a vehicle's own space.
    bool followWaypointHeight = true;
    // The index of the waypoint reached last; 0 from the start of a walk until a later one is reached.
    int currentPoint = 0;

    // The event raised when the walker reaches waypoint `index`, waypoint 0 included; listeners are
    // called from the walker's Update and may pause, resume or disable it.
    SceneEvent<>& EventAt(int index);
    // Holds the walker where it is until Resume; a held walker raises no events.
    void Pause();
    void Resume();
    bool paused() const { return paused_; }
    // The walk is over: the last waypoint of a path that does not loop was reached.
    bool finished() const { return walking_ && target_ < 0; }
    int waypointCount() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Waypoint(int index, glm::vec3& position) const;
    void Arrive(int index);
    void Face(const glm::vec3& direction);

    std::deque<SceneEvent<>> events_;  // a deque keeps handed-out references valid as it grows
    int target_ = -1;                  // the waypoint walked to; -1 when there is none
    bool walking_ = false;
    bool paused_ = false;
};

}  // namespace engine
