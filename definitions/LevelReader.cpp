/*
 * Builds one LevelDefinition from a level's JSON fields. Read fills the level in file terms first,
 * handing each nested object or list entry to a private helper that works on that entry's own
 * JsonFields, and then passes the finished level to StageChecks and HazardChecks, which compare
 * its parts with each other. Faults are recorded with Fail on the fields they belong to; reading
 * usually carries on afterwards with a default, so a returned level is not by itself proof that
 * the file was sound.
 */
#include "definitions/LevelReader.h"

#include "definitions/ContentRanges.h"
#include "definitions/HazardChecks.h"
#include "definitions/JsonFields.h"
#include "definitions/LevelObjectKinds.h"
#include "definitions/StageChecks.h"
#include "definitions/UniqueNames.h"

#include <fmt/format.h>

namespace trailbus {

// Position is required and yaw optional. Level start, checkpoints, respawns and objects all come
// through here, so a change to what a pose needs changes all four.
Pose LevelReader::ReadPose(JsonFields& fields) {
    Pose pose;
    if (!fields.Has("position")) fields.Fail("position", "missing: expected 3 numbers");
    pose.position = fields.Vec3("position", pose.position, ContentRanges::kPosition);
    pose.yaw = fields.Number("yaw", pose.yaw, ContentRanges::kYaw);
    return pose;
}

// Points keep the order of the file, which is the order they are driven in. A point without
// "speed" keeps the infinite default, meaning no limit until the next point.
std::vector<RoutePoint> LevelReader::ReadRoute(JsonFields& fields) {
    std::vector<RoutePoint> route;
    fields.Objects("route", [&](JsonFields& point) {
        RoutePoint read;
        if (!point.Has("position")) point.Fail("position", "missing: expected 3 numbers");
        read.position = point.Vec3("position", read.position, ContentRanges::kPosition);
        read.speedLimit = point.Number("speed", read.speedLimit, ContentRanges::kRouteSpeed);
        route.push_back(read);
    });
    return route;
}

// The kind comes first because its table row supplies the default name, the default size and the
// reader for the remaining fields. With a missing or unknown kind the rest of the entry is left
// unread, and a default object is returned for the caller to store like any other.
LevelObjectDefinition LevelReader::ReadObject(JsonFields& fields, size_t index) {
    LevelObjectDefinition object;
    if (!fields.Has("kind")) {
        fields.Fail("kind", "missing: expected one of " + LevelObjectKinds::Names());
        return object;
    }
    const std::string kindName = fields.String("kind", "");
    const LevelObjectKindInfo* info = LevelObjectKinds::Find(kindName);
    if (!info) {
        fields.Fail("kind", fmt::format("unknown kind \"{}\": expected one of {}", kindName,
                                        LevelObjectKinds::Names()));
        return object;
    }
    object.kind = info->kind;
    // An unnamed object is called after its kind and its place in the list: a "fall_zone" at index
    // 2 becomes "fall_zone2".
    object.name = fields.String("name", fmt::format("{}{}", info->name, index));
    object.pose = ReadPose(fields);
    object.size = fields.Vec3("size", info->defaultSize, ContentRanges::kSize);
    // Runs last because a kind's own reader may build on the common fields:
    // StageReader::ReadParkingZone derives its gate and guard round from object.size.
    if (info->readOwnFields) info->readOwnFields(fields, object);
    return object;
}

LevelDefinition LevelReader::Read(JsonFields& fields, std::string defaultName) {
    LevelDefinition level;
    level.name = fields.String("name", std::move(defaultName));
    // Passing the member's current value as the fallback keeps the defaults in LevelDefinition
    // alone; change a default there, not here.
    level.isRainLevel = fields.Bool("isRainLevel", level.isRainLevel);
    level.isNPCsitting = fields.Bool("isNPCsitting", level.isNPCsitting);
    level.isCivilian = fields.Bool("isCivilian", level.isCivilian);
    level.isConstructionWorker = fields.Bool("isConstructionWorker", level.isConstructionWorker);
    level.notrafficAmount = fields.Int("notrafficAmount", level.notrafficAmount, ContentRanges::kTraffic);
    level.timeToStartLevel =
        fields.Number("timeToStartLevel", level.timeToStartLevel, ContentRanges::kStartDelay);
    level.timeToCompleteLevel =
        fields.Number("timeToCompleteLevel", level.timeToCompleteLevel, ContentRanges::kCountdown);
    level.LevelReward = fields.Int("LevelReward", level.LevelReward, ContentRanges::kLevelReward);
    level.objectiveText = fields.String("objectiveText", level.objectiveText);
    if (!fields.Has("start")) fields.Fail("start", "missing: expected the bus's start pose");
    fields.Object("start", [&](JsonFields& start) { level.start = ReadPose(start); });
    fields.Objects("checkpoints",
                   [&](JsonFields& point) { level.checkpoints.push_back(ReadCheckpoint(point)); });
    level.finalPoint = fields.String("finalPoint", level.finalPoint);
    level.sharedValley = fields.Bool("sharedValley", level.sharedValley);
    fields.Objects("objectives",
                   [&](JsonFields& objective) { level.objectives.push_back(ReadObjective(objective)); });
    level.levelType = ReadLevelType(fields);
    fields.Objects("trafficLanes",
                   [&](JsonFields& lane) { level.trafficLanes.push_back(ReadTrafficLane(lane)); });
    level.route = ReadRoute(fields);
    // Scene objects are found by name, so no two objects of a level may share one.
    UniqueNames names;
    // Each entry is stored even when faulty, so an object's index here matches its place in the
    // file and messages can cite it. Generated names count as well: an object explicitly named
    // "fall_zone1" clashes with an unnamed fall_zone at index 1. The fault goes to the later of
    // the two and cites the earlier one's index.
    fields.Objects("objects", [&](JsonFields& object) {
        const size_t index = level.objects.size();
        level.objects.push_back(ReadObject(object, index));
        if (const std::optional<size_t> earlier = names.Add(level.objects.back().name, index)) {
            object.Fail("name", fmt::format("objects[{}] of this level is already named \"{}\"", *earlier,
                                            level.objects.back().name));
        }
    });
    // These need the checkpoints, objects and final point together, so they must stay after all
    // the reading above.
    StageChecks::Check(fields, level);
    HazardChecks::Check(fields, level);
    return level;
}

// A missing type counts as "secure", which the struct already holds, so that case has no
// assignment. An unknown type is recorded as a fault and also leaves Secure in place.
ObjectiveDefinition LevelReader::ReadObjective(JsonFields& fields) {
    ObjectiveDefinition objective;
    const std::string type = fields.String("type", "secure");
    if (type == "kill") {
        objective.type = ObjectiveDefinition::Type::Kill;
    } else if (type == "rescue") {
        objective.type = ObjectiveDefinition::Type::Rescue;
    } else if (type != "secure") {
        fields.Fail("type", "expected \"secure\", \"kill\" or \"rescue\", not \"" + type + "\"");
    }
    fields.Objects("objects", [&](JsonFields& object) {
        ObjectiveDefinition::Object read;
        if (!object.Has("name")) object.Fail("name", "missing: expected the name of an object of this level");
        read.name = object.String("name", read.name);
        read.disableOnNext = object.Bool("disableOnNext", read.disableOnNext);
        objective.objects.push_back(std::move(read));
    });
    return objective;
}

// Maps the word in the file to the number kept in the level: "human" 0, "animal" 1, "progress" 2.
// An unknown word records a fault and then falls through to 0.
int LevelReader::ReadLevelType(JsonFields& fields) {
    const std::string type = fields.String("levelType", "human");
    if (type == "animal") return 1;
    if (type == "progress") return 2;
    if (type != "human")
        fields.Fail("levelType", "expected \"human\", \"animal\" or \"progress\", not \"" + type + "\"");
    return 0;
}

TrafficLaneDefinition LevelReader::ReadTrafficLane(JsonFields& fields) {
    TrafficLaneDefinition lane;
    if (!fields.Has("points")) fields.Fail("points", "missing: expected the lane's points, 3 numbers each");
    lane.points = fields.Points("points", ContentRanges::kPosition);
    // One point gives a lane no direction or length, so two are the minimum.
    if (lane.points.size() < 2) fields.Fail("points", "expected at least 2 points");
    lane.speedLimit = fields.Number("speedLimit", lane.speedLimit, ContentRanges::kTrafficSpeed);
    lane.closed = fields.Bool("closed", lane.closed);
    return lane;
}

CheckpointDefinition LevelReader::ReadCheckpoint(JsonFields& fields) {
    CheckpointDefinition point;
    point.pose = ReadPose(fields);
    point.size = fields.Vec3("size", point.size, ContentRanges::kSize);
    point.checkpointOnCollision = fields.Bool("checkpointOnCollision", point.checkpointOnCollision);
    // A respawn may be left out, but one that is given must have its own position, since ReadPose
    // demands it.
    fields.Object("respawn", [&](JsonFields& respawn) { point.respawn = ReadPose(respawn); });
    return point;
}

}  // namespace trailbus
