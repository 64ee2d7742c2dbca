/*
 * Holds what sets one kind of level object apart from another: its name in the files, its tag, its
 * usual size and the function that reads its own fields. Find goes from the name in a file to the
 * table row, Of from the enum value, and Names lists the names in table order. The readers above
 * the table serve the terrain and road kinds; those for stages and hazards live in StageReader and
 * HazardReader. The readers that test or replace the size need it set in the object before they
 * run.
 */
#include "definitions/LevelObjectKinds.h"

#include "definitions/ContentRanges.h"
#include "definitions/HazardReader.h"
#include "definitions/JsonFields.h"
#include "definitions/StageReader.h"
#include "engine/core/Assert.h"

#include <array>

namespace trailbus {

namespace {

// Fields belong to a shape as well as to the kind: "pitch" is read only for a ramp and "heights"
// only for a heightfield. On a box either one stays unread, and JsonFields::Finish reports it as
// unknown.
void ReadTerrain(JsonFields& fields, LevelObjectDefinition& object) {
    const std::string shape = fields.String("shape", "box");
    if (shape == "box") {
        object.shape = TerrainShape::Box;
    } else if (shape == "ramp") {
        object.shape = TerrainShape::Ramp;
        object.pitch = fields.Number("pitch", 10.0f, ContentRanges::kRampPitch);
    } else if (shape == "heightfield") {
        object.shape = TerrainShape::Heightfield;
        if (!fields.Has("heights")) fields.Fail("heights", "missing: a heightfield needs rows of heights");
        object.heights = fields.Grid("heights", ContentRanges::kFraction);  // fractions of size[1]
        // The row count is tested first because an empty grid has no front row. One row's width is
        // enough, since Grid accepts only rows of equal length. For a missing field this second
        // message is dropped in favour of the first.
        if (object.heights.size() < 2 || object.heights.front().size() < 2) {
            fields.Fail("heights", "expected at least 2 rows of at least 2 numbers");
        }
    } else {
        fields.Fail("shape", "expected \"box\", \"ramp\" or \"heightfield\", not \"" + shape + "\"");
    }
    // The material applies to all shapes and is grass when the file names none.
    object.material = fields.String("material", "grass");
    if (object.material != "grass" && object.material != "road" && object.material != "dirt" &&
        object.material != "mud") {
        fields.Fail("material",
                    "expected \"grass\", \"road\", \"dirt\" or \"mud\", not \"" + object.material + "\"");
    }
}

void ReadTunnel(JsonFields& fields, LevelObjectDefinition& object) {
    object.triggerDepth = fields.Number("triggerDepth", object.triggerDepth, ContentRanges::kSize);
    // Keeps the triggers at the two ends from overlapping. A tunnel 20 m long allows up to 10 m
    // each. The default of 2 m is tested too, so a 3 m tunnel must give a smaller depth: 2 x 2 is
    // more than 3.
    if (object.triggerDepth * 2.0f > object.size.z) {
        fields.Fail("triggerDepth", "expected at most half the tunnel's length (size[2])");
    }
}

void ReadObstacle(JsonFields& fields, LevelObjectDefinition& object) {
    const std::string name = fields.String("model", "barrier");
    const ObstacleModelInfo* info = ObstacleModels::Find(name);
    if (!info) {
        fields.Fail("model", "expected one of " + ObstacleModels::Names() + ", not \"" + name + "\"");
        // Without a known model there is no default size or colour to take, so the object keeps
        // what it had.
        return;
    }
    object.model = info->model;
    // The models differ in size, so the model's own size takes the place of the one in the
    // "obstacle" row, but never of a size written in the file.
    if (!fields.Has("size")) object.size = info->defaultSize;
    object.color = fields.Vec3("color", info->defaultColor, ContentRanges::kFraction);
}

// Absent fields keep the 6 m width and 1.5 m height of LevelObjectDefinition.
void ReadRiver(JsonFields& fields, LevelObjectDefinition& object) {
    object.bankWidth = fields.Number("bankWidth", object.bankWidth, ContentRanges::kSize);
    object.bankHeight = fields.Number("bankHeight", object.bankHeight, ContentRanges::kSize);
}

void ReadGuardRail(JsonFields& fields, LevelObjectDefinition& object) {
    const std::string side = fields.String("chevrons", "none");
    if (side == "none") {
        object.chevrons = ChevronSide::None;
    } else if (side == "left") {
        object.chevrons = ChevronSide::Left;
    } else if (side == "right") {
        object.chevrons = ChevronSide::Right;
    } else {
        // An unknown side leaves the object's default, no chevrons, and the level is reported as
        // faulty.
        fields.Fail("chevrons", "expected \"none\", \"left\" or \"right\", not \"" + side + "\"");
    }
}

// Stage bays fit the longest bus with a little room: parking means stopping within the lines.
constexpr glm::vec3 kBay{4.2f, 4.0f, 15.0f};

// Each row gives the name in the files, the kind, the tag (empty for none), the size in metres and
// the reader, null for a kind without fields of its own. The array's length is written out: a new
// kind needs its row and a higher count, as a row too many does not compile and a row too few
// leaves an empty entry. Tags are not unique: cones and obstacles share "cone", water and rivers
// share "water", so a tag does not tell the kind.
constexpr std::array<LevelObjectKindInfo, 30> kKinds{{
    {"start_point", LevelObjectKind::StartPoint, "", {3.0f, 0.1f, 3.0f}, nullptr},
    {"finish", LevelObjectKind::Finish, "Finish", {8.0f, 4.0f, 4.0f}, nullptr},
    {"fall_zone", LevelObjectKind::FallZone, "Failed", {40.0f, 2.0f, 40.0f}, nullptr},
    {"coin", LevelObjectKind::Coin, "coin", {1.0f, 1.0f, 1.0f}, nullptr},
    {"cone", LevelObjectKind::Cone, "cone", {0.5f, 0.8f, 0.5f}, nullptr},
    {"mud", LevelObjectKind::Mud, "Mud", {8.0f, 1.0f, 8.0f}, nullptr},
    {"water", LevelObjectKind::Water, "water", {8.0f, 1.0f, 8.0f}, nullptr},
    {"tunnel", LevelObjectKind::Tunnel, "Tunnel", {8.0f, 9.0f, 20.0f}, &ReadTunnel},
    {"boost", LevelObjectKind::Boost, "Boost", {4.0f, 2.0f, 4.0f}, nullptr},
    {"terrain", LevelObjectKind::Terrain, "", {20.0f, 1.0f, 20.0f}, &ReadTerrain},
    {"pickup_stop", LevelObjectKind::PickUpStop, "", kBay, &StageReader::ReadPickUpStop},
    {"dropoff_stop", LevelObjectKind::DropOffStop, "", kBay, &StageReader::ReadDropOffStop},
    {"finish_stop", LevelObjectKind::FinishStop, "", kBay, &StageReader::ReadFinishStop},
    {"parking_zone", LevelObjectKind::ParkingZone, "", kBay, &StageReader::ReadParkingZone},
    {"fuel_station", LevelObjectKind::FuelStation, "", kBay, &StageReader::ReadFuelStation},
    {"landslide_warning", LevelObjectKind::LandslideWarning, "", {24.0f, 6.0f, 4.0f}, nullptr},
    {"falling_rocks",
     LevelObjectKind::FallingRocks,
     "",
     {24.0f, 6.0f, 4.0f},
     &HazardReader::ReadFallingRocks},
    {"gate", LevelObjectKind::Gate, "", {12.0f, 5.0f, 4.0f}, &HazardReader::ReadGate},
    {"scripted_pause",
     LevelObjectKind::ScriptedPause,
     "",
     {24.0f, 6.0f, 4.0f},
     &HazardReader::ReadScriptedPause},
    {"cutscene", LevelObjectKind::Cutscene, "", {1.0f, 1.0f, 1.0f}, &HazardReader::ReadCutscene},
    {"photo_spot", LevelObjectKind::PhotoSpot, "", {12.0f, 5.0f, 4.0f}, &HazardReader::ReadPhotoSpot},
    {"tow_stage", LevelObjectKind::TowStage, "Tow", {8.0f, 4.0f, 4.0f}, &HazardReader::ReadTowStage},
    {"objective_marker",
     LevelObjectKind::ObjectiveMarker,
     "",
     {8.0f, 5.0f, 4.0f},
     &HazardReader::ReadObjectiveMarker},
    {"target", LevelObjectKind::ObjectiveTarget, "", {2.0f, 3.0f, 2.0f}, nullptr},
    {"camera_view", LevelObjectKind::CameraView, "", {1.0f, 1.0f, 1.0f}, &HazardReader::ReadCameraView},
    {"intro", LevelObjectKind::Intro, "", {1.0f, 1.0f, 1.0f}, &HazardReader::ReadIntro},
    {"obstacle", LevelObjectKind::Obstacle, "cone", {3.0f, 1.0f, 0.6f}, &ReadObstacle},
    {"bridge", LevelObjectKind::Bridge, "", {12.0f, 14.0f, 40.0f}, nullptr},
    {"river", LevelObjectKind::River, "water", {30.0f, 0.6f, 160.0f}, &ReadRiver},
    {"guard_rail", LevelObjectKind::GuardRail, "", {0.3f, 1.2f, 20.0f}, &ReadGuardRail},
}};

}  // namespace

// The name must match exactly, including case. Null means an unknown name; otherwise the pointer
// is into the constant table and stays good for the whole run.
const LevelObjectKindInfo* LevelObjectKinds::Find(std::string_view name) {
    for (const LevelObjectKindInfo& info : kKinds) {
        if (info.name == name) return &info;
    }
    return nullptr;
}

// Every value of the enum has a row, so the loop finds one. A kind added to the enum without a row
// ends in the assertion, which must not return, as there is no row to give back.
const LevelObjectKindInfo& LevelObjectKinds::Of(LevelObjectKind kind) {
    for (const LevelObjectKindInfo& info : kKinds) {
        if (info.kind == kind) return info;
    }
    engine::AssertFailed("a level object kind is missing from the kinds table", __FILE__, __LINE__);
}

// Gives "start_point, finish, fall_zone" and so on; the separator goes before each name but the
// first, so none trails at the end.
std::string LevelObjectKinds::Names() {
    std::string names;
    for (const LevelObjectKindInfo& info : kKinds) {
        if (!names.empty()) names += ", ";
        names += info.name;
    }
    return names;
}

}  // namespace trailbus
