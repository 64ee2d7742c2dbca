#pragma once

#include "definitions/HazardDefinition.h"
#include "definitions/ObstacleModels.h"
#include "definitions/Pose.h"
#include "definitions/StageDefinition.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace trailbus {

// What a level object is; each kind has one entry in LevelObjectKinds (its name in the files, its
// trigger tag, its own fields) and one builder in LevelObjectFactory.
enum class LevelObjectKind {
    StartPoint,        // a marker where the bus starts; no collider
    Finish,            // trigger "Finish"
    FallZone,          // trigger "Failed"
    Coin,              // trigger "coin"
    Cone,              // solid obstacle tagged "cone"
    Mud,               // trigger "Mud"
    Water,             // trigger "water"
    Tunnel,            // walls and a roof, with a "Tunnel" trigger at each end
    Boost,             // trigger "Boost"
    Terrain,           // solid ground: a box, a ramp or a heightfield
    PickUpStop,        // a bus stop whose passengers board; placed by an InstiateObject
    DropOffStop,       // the stop whose passengers leave, the checkpoint chain's final point
    FinishStop,        // the last stop of a route, without passengers
    ParkingZone,       // a guarded bay with painted lines, a gate and two guards
    FuelStation,       // a pump bay with its attendant
    LandslideWarning,  // a volume that warns of landslides ahead
    FallingRocks,      // a volume that brings rocks down onto the road
    Gate,              // a volume before a barrier that lifts for the bus
    ScriptedPause,     // a volume that holds the bus while scene objects play
    Cutscene,          // a camera shot with the letterbox, shown from the start or by a pause
    PhotoSpot,         // a volume where a slow-motion photograph of the bus is taken
    TowStage,          // a "Tow" volume where a trolley is hooked to the bus
    ObjectiveMarker,   // a volume that reaches the current objective
    ObjectiveTarget,   // a volume that counts down a Kill objective, gone once driven through
    CameraView,        // a marker a tutorial puts the camera at
    Intro,             // an opening camera shot
    Obstacle,   // a solid obstacle tagged "cone": a barrier, a wall, a rock, a tree or a parked vehicle
    Bridge,     // a road deck with rails, standing on piers
    River,      // water, trigger "water", on a bed between two sloping banks
    GuardRail,  // a solid rail on posts along +Z, with chevron boards where the road bends
};

// Which way a guard rail's chevron boards point: the way the road bends past them.
enum class ChevronSide { None, Left, Right };

enum class TerrainShape { Box, Ramp, Heightfield };

// One object of a level as the content file describes it.
struct LevelObjectDefinition {
    LevelObjectKind kind = LevelObjectKind::Terrain;
    std::string name;  // the scene object's name; the kind's name and index when the file gives none
    Pose pose;
    glm::vec3 size{1.0f};  // metres: width (x), height (y), length (z)

    // Terrain only.
    TerrainShape shape = TerrainShape::Box;
    float pitch = 0.0f;  // ramp: tilt about its own x axis in degrees, positive climbs towards +z
    std::vector<std::vector<float>> heights;  // heightfield: rows along z, columns along x, metres
    std::string material;                     // surface name reported by hits

    // Obstacles only.
    ObstacleModel model = ObstacleModel::Barrier;
    glm::vec3 color{1.0f};  // paint, RGB 0..1

    // Tunnel only: how deep each end's trigger is, metres.
    float triggerDepth = 2.0f;

    // River only: how far each bank reaches out from the water's edge, and how high above the water
    // it rises there, metres.
    float bankWidth = 6.0f;
    float bankHeight = 1.5f;

    // Guard rails only.
    ChevronSide chevrons = ChevronSide::None;

    // Bus stops, parking zones, fuel stations and photo spots.
    StageDefinition stage;

    // Hazards, special triggers and staged cameras.
    HazardDefinition hazard;
};

}  // namespace trailbus
