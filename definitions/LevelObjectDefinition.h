#pragma once

#include "definitions/Pose.h"
#include "definitions/StageDefinition.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace trailbus {

// What a level object is; each kind has one entry in LevelObjectKinds (its name in the files, its
// trigger tag, its own fields) and one builder in LevelObjectFactory.
enum class LevelObjectKind {
    StartPoint,   // a marker where the bus starts; no collider
    Finish,       // trigger "Finish"
    FallZone,     // trigger "Failed"
    Coin,         // trigger "coin"
    Cone,         // solid obstacle tagged "cone"
    Mud,          // trigger "Mud"
    Water,        // trigger "water"
    Tunnel,       // walls and a roof, with a "Tunnel" trigger at each end
    Boost,        // trigger "Boost"
    Terrain,      // solid ground: a box, a ramp or a heightfield
    PickUpStop,   // a bus stop whose passengers board; placed by an InstiateObject
    DropOffStop,  // the stop whose passengers leave, the checkpoint chain's final point
    FinishStop,   // the last stop of a route, without passengers
    ParkingZone,  // a guarded bay with painted lines, a gate and two guards
    FuelStation,  // a pump bay with its attendant
};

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

    // Tunnel only: how deep each end's trigger is, metres.
    float triggerDepth = 2.0f;

    // Bus stops, parking zones and fuel stations.
    StageDefinition stage;
};

}  // namespace trailbus
