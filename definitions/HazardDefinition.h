#pragma once

#include "definitions/Pose.h"
#include "definitions/ShotDefinition.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace trailbus {

// The fields of the hazards, the special triggers and the staged cameras of a level. Points of
// falling rocks, a gate's barrier, a tow stage's hitch and a photo spot's camera are in the
// object's own space; a cutscene's path is in level space.
struct HazardDefinition {
    // Falling rocks: where each rock waits to fall, and how big the rocks are (metres).
    std::vector<glm::vec3> rocks;
    float rockSize = 1.6f;

    // Gate: where the barrier stands.
    glm::vec3 barrierAt{0.0f, 0.0f, 14.0f};

    // Scripted pauses, intros: how long, and what is shown and hidden meanwhile.
    float delay = 2.0f;             // seconds the pause (the intro's shot) lasts
    bool resumeAfterDelay = true;   // a pause gives the controls back by itself
    float hideAfter = 0.0f;         // intros: seconds to hiding `hide`
    std::vector<std::string> show;  // names of the level's objects
    std::vector<std::string> hide;

    // Cutscenes, intros, photo spots and camera views.
    ShotDefinition shot;
    std::vector<glm::vec3> path;  // cutscenes: the points the camera moves through
    float speed = 4.0f;           // cutscenes: metres per second along the path
    std::string lookAt;           // cutscenes: "player" or an object's name; empty looks ahead
    bool zoom = false;            // cutscenes: narrows the view from 60 to 30 degrees
    std::string objective;        // cutscenes: shown in the HUD's message box
    bool fade = false;            // cutscenes: fade the screen after fadeDelay
    float fadeDelay = 2.0f;
    bool startsObjectives = false;  // cutscenes: the dark moment starts the objective list
    bool active = false;            // cutscenes: plays from the level's start

    // Tow stages: where the bus is put to be hooked up.
    Pose hitch;

    // Objective markers: the message shown when reached; empty shows none.
    std::string message;
};

}  // namespace trailbus
