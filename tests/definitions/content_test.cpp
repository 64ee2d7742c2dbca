/*
 * Checks ContentLoader at three depths: the shipped folder as a whole, single JSON texts given to
 * its parsers, and scratch folders whose files are missing, broken or at odds with each other. The
 * table of broken cases starts from small documents that the loader accepts and changes one value
 * in each, so an error points to that change. An error carries file, field and reason, which
 * Message() joins. Read() hands the faults to the caller, while Load() sends them to the log; in
 * both, fallback content takes the place of a refused file.
 */
#include "definitions/ContentLoader.h"
#include "definitions/LevelObjectKinds.h"
#include "definitions/StageReader.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include <unistd.h>

namespace trailbus {
namespace {

using nlohmann::json;

// False for a level without objects, since any_of finds nothing in an empty list.
bool Has(const LevelDefinition& level, LevelObjectKind kind) {
    return std::any_of(level.objects.begin(), level.objects.end(),
                       [&](const LevelObjectDefinition& object) { return object.kind == kind; });
}

// Something that completes the level: a finish, a last stop, a stage marked to complete it, a
// checkpoint chain without a final point, or the last objective of an objective list.
bool HasAnEnd(const LevelDefinition& level) {
    // The chain counts as an end only when nothing else is meant to follow it: no final point is
    // named and there is no drop-off stop. A level with a drop-off stop still passes, through the
    // test of kinds below. A level that names a final point needs an objective, or an object that
    // ends it.
    const bool chainCompletes =
        !level.checkpoints.empty() && level.finalPoint.empty() && !Has(level, LevelObjectKind::DropOffStop);
    return chainCompletes || !level.objectives.empty() ||
           std::any_of(level.objects.begin(), level.objects.end(), [](const LevelObjectDefinition& object) {
               // `stage` is a member of every object definition, whatever its kind, so
               // completesLevel can be read without asking for the kind first.
               return object.kind == LevelObjectKind::Finish || object.kind == LevelObjectKind::FinishStop ||
                      object.kind == LevelObjectKind::DropOffStop || object.stage.completesLevel;
           });
}

TEST(Content, ShippedFilesLoadWithEveryLevelPlayableToTheEnd) {
    engine::testing::TestWorld w;
    const GameContent content = ContentLoader::Load(TRAILBUS_CONTENT_DIR, w.log);
    ASSERT_GE(content.career.size(), 3u);
    ASSERT_GE(content.parking.size(), 2u);
    EXPECT_GE(content.buses.size(), 6u);

    // Holds pointers into `content`, which therefore has to outlive the list and stay unchanged.
    // The free level is a single definition, the other two are lists, and gathering them lets one
    // loop put the same demands on all.
    std::vector<const LevelDefinition*> levels{&content.free};
    for (const auto& level : content.career) levels.push_back(&level);
    for (const auto& level : content.parking) levels.push_back(&level);
    // Collects the kinds over all levels. Each level needs an end, a fall zone, terrain and
    // something to avoid, but the kinds listed further down need to occur in just one level.
    // Taking the last tunnel out of the shipped levels, for example, fails this test with the name
    // of that kind.
    std::set<LevelObjectKind> played;
    for (const LevelDefinition* level : levels) {
        SCOPED_TRACE(level->name);
        EXPECT_TRUE(HasAnEnd(*level));
        EXPECT_TRUE(Has(*level, LevelObjectKind::FallZone));
        EXPECT_TRUE(Has(*level, LevelObjectKind::Cone) || Has(*level, LevelObjectKind::Obstacle))
            << "nothing to steer clear of";
        EXPECT_TRUE(Has(*level, LevelObjectKind::Terrain));
        for (const LevelObjectDefinition& object : level->objects) played.insert(object.kind);
    }
    // Coins are asked of the free level in particular, so coins in a career level do not satisfy
    // this.
    EXPECT_TRUE(Has(content.free, LevelObjectKind::Coin));
    for (const LevelObjectKind kind :
         {LevelObjectKind::Mud, LevelObjectKind::Tunnel, LevelObjectKind::PickUpStop,
          LevelObjectKind::DropOffStop, LevelObjectKind::FinishStop, LevelObjectKind::ParkingZone,
          LevelObjectKind::FuelStation, LevelObjectKind::Obstacle, LevelObjectKind::TowStage,
          LevelObjectKind::Bridge, LevelObjectKind::River, LevelObjectKind::GuardRail}) {
        EXPECT_TRUE(played.contains(kind)) << "no level has a " << LevelObjectKinds::Of(kind).name;
    }
    EXPECT_GE(content.civilians.size(), 2u);
    EXPECT_EQ(content.buses.front().price, 0) << "bus 0 is always owned";
}

// A small level list that the loader accepts; each broken case changes one value of it.
json ValidLevels() {
    // The tests address these objects by index, so their order matters: 0 terrain, 1 finish, 2
    // tunnel, 3 pick-up stop, 4 parking zone. Both checkpoints ignore collisions and must
    // therefore be reported by a stage; the stop reports 0 and the zone reports 1. Taking the
    // report away from either stage makes the document invalid. New objects belong at the end of
    // the list.
    return json::parse(R"({
      "levels": [{
        "name": "Yard",
        "start": { "position": [0, 1, 0] },
        "objects": [
          { "kind": "terrain", "position": [0, -0.5, 0], "size": [40, 1, 40] },
          { "kind": "finish", "position": [0, 2, 15] },
          { "kind": "tunnel", "position": [0, 0, 5], "size": [8, 6, 10] },
          { "kind": "pickup_stop", "position": [0, 0, -10], "checkpointScript": 0, "civilianSpawnPoint": [[6.8, 0, 5]] },
          { "kind": "parking_zone", "position": [10, 0, 0], "checkpoint": 1 }
        ],
        "checkpoints": [
          { "position": [0, 2, -10], "checkpointOnCollision": false },
          { "position": [10, 2, 0], "checkpointOnCollision": false }
        ]
      }]
    })");
}

json ValidBuses() {
    // Meets the loader's demands on wheels, at least three and one of them driven, with room to
    // change one value. PickUpPath is a list of paths, each a list of points, so this bus has one
    // path of two points. That is enough for the single passenger in ValidLevels() and too few for
    // the two in the bus stop test.
    return json::parse(R"({
      "buses": [{
        "name": "Shuttle",
        "wheels": [
          { "position": [1, 0.5, 3], "steered": true },
          { "position": [-1, 0.5, 3], "steered": true },
          { "position": [1, 0.5, -3], "driven": true },
          { "position": [-1, 0.5, -3], "driven": true }
        ],
        "view": { "viewDamping": 3 },
        "stats": { "speed": 60 },
        "PickUpPath": [[[4, 0, 4], [1, 0, 3]]]
      }]
    })");
}

TEST(Content, DefaultsFillWhatALevelLeavesOut) {
    const auto result = ContentLoader::ParseLevels(ValidLevels().dump(), "levels.json");
    ASSERT_TRUE(result.ok()) << result.error().Message();
    const LevelDefinition& level = result.value().front();
    EXPECT_TRUE(level.isCivilian);
    EXPECT_FALSE(level.isRainLevel);
    // The two times have different units, as the range messages in the table of broken cases show:
    // the start delay is in seconds and the time to complete is in minutes, so the defaults are 3
    // seconds and 90 seconds.
    EXPECT_FLOAT_EQ(level.timeToStartLevel, 3.0f);
    EXPECT_FLOAT_EQ(level.timeToCompleteLevel, 1.5f);
    EXPECT_EQ(level.LevelReward, 0);
    EXPECT_EQ(level.start.position, glm::vec3(0, 1, 0));
    // Stops the test here if the count is wrong, because the lines below index into the list.
    ASSERT_EQ(level.objects.size(), 5u);
    // An object without a name is given one. The duplicate-name case in the table relies on this
    // value: it names the tunnel "finish1" and expects a clash with the finish, which has no name
    // of its own in the JSON.
    EXPECT_EQ(level.objects[1].name, "finish1");
    EXPECT_EQ(level.objects[1].size, LevelObjectKinds::Of(LevelObjectKind::Finish).defaultSize);
    EXPECT_EQ(level.objects[0].shape, TerrainShape::Box);

    // The JSON gives the stop's checkpoint as checkpointScript and the zone's as checkpoint; the
    // stop's value is expected in the common field `checkpoint` of its stage.
    const StageDefinition& stop = level.objects[3].stage;
    EXPECT_EQ(stop.checkpoint, 0);
    EXPECT_FALSE(stop.autoStart);
    EXPECT_FALSE(stop.completesLevel);
    const LevelObjectDefinition& zone = level.objects[4];
    // A zone without a written round gets one worked out from its size. It must meet the same
    // minimum as a written one, since a shorter round is refused with "at least 6 points".
    EXPECT_EQ(zone.stage.guardRound, StageReader::DefaultGuardRound(zone.size));
    EXPECT_GE(zone.stage.guardRound.size(), StageReader::kMinGuardRound);
    EXPECT_GT(zone.stage.gate.position.z, zone.size.z * 0.5f) << "across the bay's far end";
    ASSERT_EQ(level.checkpoints.size(), 2u);
    EXPECT_FALSE(level.checkpoints[0].respawn.has_value());
    // Compared with a freshly made definition and not with numbers, so the test follows if the
    // default size changes.
    EXPECT_EQ(level.checkpoints[0].size, CheckpointDefinition{}.size);
}

TEST(Content, AnObstacleTakesItsModelsSizeUnlessGivenOne) {
    // ValidLevels() has five objects, so the two obstacles added here become objects 5 and 6. The
    // first leaves out size and colour, the second gives both.
    json document = ValidLevels();
    document["levels"][0]["objects"].push_back(
        json::parse(R"({"kind": "obstacle", "model": "parked_bus", "position": [5, 1.6, 0]})"));
    document["levels"][0]["objects"].push_back(json::parse(
        R"({"kind": "obstacle", "model": "wall", "position": [9, 1, 0], "size": [30, 2, 0.5], "color": [1, 0, 0]})"));
    const auto result = ContentLoader::ParseLevels(document.dump(), "levels.json");
    ASSERT_TRUE(result.ok()) << result.error().Message();
    const LevelObjectDefinition& bus = result.value().front().objects[5];
    EXPECT_EQ(bus.model, ObstacleModel::ParkedBus);
    // For an obstacle the defaults come from the table of models, whereas the finish in the test
    // above takes its size from the table of kinds. A new model therefore needs its own default
    // size and colour.
    EXPECT_EQ(bus.size, ObstacleModels::Of(ObstacleModel::ParkedBus).defaultSize);
    EXPECT_EQ(bus.color, ObstacleModels::Of(ObstacleModel::ParkedBus).defaultColor);
    const LevelObjectDefinition& wall = result.value().front().objects[6];
    EXPECT_EQ(wall.size, glm::vec3(30, 2, 0.5));
    EXPECT_EQ(wall.color, glm::vec3(1, 0, 0));
}

struct BrokenCase {
    // Also becomes the name of the test, so it has to stay unique after the name function at the
    // end of the table has replaced spaces and punctuation.
    const char* what;
    bool bus;             // patches the bus list instead of the level list
    const char* pointer;  // the value to replace, as a JSON pointer
    const char* value;    // JSON text of the new value; null removes it
    // The exact path expected in the error, with list indexes in brackets:
    // /levels/0/objects/1/size becomes levels[0].objects[1].size. It is given apart from the
    // pointer because a fault may be reported elsewhere than at the changed value. Removing the
    // checkpoint of object 4, for example, is reported at
    // levels[0].checkpoints[1].checkpointOnCollision, the checkpoint that no stage reports any
    // more.
    const char* field;
    const char* reason;  // part of the reason
};

class BrokenContent : public ::testing::TestWithParam<BrokenCase> {
protected:
    // Brings the results of the two parsers to one type, the error or nothing, so that the test
    // body is the same for levels and buses. The error is wrapped in std::optional explicitly
    // because both sides of the conditional must agree on a type with std::nullopt.
    static std::optional<ContentError> Rejection(bool bus, const std::string& text, const std::string& file) {
        if (bus) {
            const auto result = ContentLoader::ParseBuses(text, file);
            return result.ok() ? std::nullopt : std::optional(result.error());
        }
        const auto result = ContentLoader::ParseLevels(text, file);
        return result.ok() ? std::nullopt : std::optional(result.error());
    }
};

TEST_P(BrokenContent, IsRejectedNamingFileFieldAndReason) {
    const BrokenCase& c = GetParam();
    json document = c.bus ? ValidBuses() : ValidLevels();
    const json::json_pointer pointer(c.pointer);
    if (c.value) {
        // Replaces the value or creates it where it is absent. That is how a row adds a misspelt
        // field, and how the pointer /levels/1 appends a second level to a list that holds one.
        document[pointer] = json::parse(c.value);
    } else {
        // Removal goes through the parent: for /levels/0/objects/1/kind, that is the object at
        // index 1, from which the key "kind" is erased. The key is a string, so this works for
        // members of an object but not for elements of a list.
        document[pointer.parent_pointer()].erase(pointer.back());
    }
    const std::string file = c.bus ? "content/buses.json" : "content/levels/career.json";
    const std::optional<ContentError> error = Rejection(c.bus, document.dump(), file);
    // Leaves the test when the document was accepted, because the lines below look into the error.
    // File and field must match exactly; the reason only has to contain the given piece, so its
    // wording may grow around it.
    ASSERT_TRUE(error) << "accepted";
    EXPECT_EQ(error->file, file);
    EXPECT_EQ(error->field, c.field);
    EXPECT_NE(error->reason.find(c.reason), std::string::npos) << error->reason;
}

// Several rows depend on other values of the accepted document. A trigger depth of 6 is more than
// half of any side of the 8 by 6 by 10 tunnel. Checkpoint 2 fails because the level has only 0 and
// 1, and a pause at waypoint 9 fails because the default round ends at 5. Others lie just past a
// limit: a start at 100001 metres, a delay of 86401 seconds, and nine passengers at a stop that
// takes 8. Changing a limit or ValidLevels() means going through these rows again.
INSTANTIATE_TEST_SUITE_P(
    Content, BrokenContent,
    ::testing::Values(
        BrokenCase{"short size", false, "/levels/0/objects/1/size", "[1, 2]", "levels[0].objects[1].size",
                   "expected 3 numbers"},
        BrokenCase{"flat size", false, "/levels/0/objects/1/size", "[1, 0, 2]", "levels[0].objects[1].size",
                   "each from 0.001 to 10000 metres, not 0"},
        BrokenCase{"unknown kind", false, "/levels/0/objects/1/kind", "\"lava\"", "levels[0].objects[1].kind",
                   "unknown kind \"lava\""},
        BrokenCase{"no kind", false, "/levels/0/objects/1/kind", nullptr, "levels[0].objects[1].kind",
                   "missing"},
        BrokenCase{"misspelt field", false, "/levels/0/objects/1/positon", "[0, 0, 0]",
                   "levels[0].objects[1].positon", "unknown field"},
        BrokenCase{"misspelt level field", false, "/levels/0/LevelRewards", "5", "levels[0].LevelRewards",
                   "unknown field"},
        BrokenCase{"other kind's field", false, "/levels/0/objects/1/pitch", "5",
                   "levels[0].objects[1].pitch", "unknown field"},
        BrokenCase{"pitch on a flat box", false, "/levels/0/objects/0/pitch", "5",
                   "levels[0].objects[0].pitch", "unknown field"},
        BrokenCase{"no position", false, "/levels/0/objects/2/position", nullptr,
                   "levels[0].objects[2].position", "missing"},
        BrokenCase{"no start", false, "/levels/0/start", nullptr, "levels[0].start", "missing"},
        BrokenCase{"zero countdown", false, "/levels/0/timeToCompleteLevel", "0",
                   "levels[0].timeToCompleteLevel", "above 0 and at most 1440 minutes"},
        BrokenCase{"fractional reward", false, "/levels/0/LevelReward", "2.5", "levels[0].LevelReward",
                   "whole number"},
        BrokenCase{"negative traffic", false, "/levels/0/notrafficAmount", "-1", "levels[0].notrafficAmount",
                   "from 0 to 1000 cars"},
        BrokenCase{"text flag", false, "/levels/0/isRainLevel", "\"yes\"", "levels[0].isRainLevel",
                   "true or false"},
        BrokenCase{"unknown shape", false, "/levels/0/objects/0/shape", "\"sphere\"",
                   "levels[0].objects[0].shape", "\"sphere\""},
        BrokenCase{"unknown surface", false, "/levels/0/objects/0/material", "\"Gravel\"",
                   "levels[0].objects[0].material", "\"Gravel\""},
        BrokenCase{"heightfield without heights", false, "/levels/0/objects/0/shape", "\"heightfield\"",
                   "levels[0].objects[0].heights", "missing"},
        BrokenCase{
            "ragged heights", false, "/levels/0/objects/0",
            R"({"kind": "terrain", "shape": "heightfield", "position": [0, 0, 0], "heights": [[0, 0.5], [0, 0.5, 1]]})",
            "levels[0].objects[0].heights[1]", "as many as the first row"},
        BrokenCase{
            "heights above one", false, "/levels/0/objects/0",
            R"({"kind": "terrain", "shape": "heightfield", "position": [0, 0, 0], "heights": [[0, 2], [0, 0]]})",
            "levels[0].objects[0].heights[0]", "each from 0 to 1, not 2"},
        BrokenCase{"tunnel triggers overlap", false, "/levels/0/objects/2/triggerDepth", "6",
                   "levels[0].objects[2].triggerDepth", "half the tunnel's length"},
        BrokenCase{"same name twice", false, "/levels/0/objects/2/name", "\"finish1\"",
                   "levels[0].objects[2].name", "already named \"finish1\""},
        BrokenCase{"two levels of one name", false, "/levels/1",
                   R"({"name": "Yard", "start": {"position": [0, 0, 0]}})", "levels[1].name",
                   "levels[0] is already named \"Yard\""},
        BrokenCase{"no levels", false, "/levels", "[]", "levels", "at least one"},
        BrokenCase{"objects not a list", false, "/levels/0/objects", "{}", "levels[0].objects",
                   "expected a list"},
        BrokenCase{"level not an object", false, "/levels/0", "3", "levels[0]", "expected an object"},
        BrokenCase{"route point without a place", false, "/levels/0/route", R"([{"speed": 5}])",
                   "levels[0].route[0].position", "missing"},
        BrokenCase{"route standing still", false, "/levels/0/route",
                   R"([{"position": [0, 0, 0], "speed": 0}])", "levels[0].route[0].speed",
                   "from 0.5 to 50 m/s"},
        BrokenCase{"stage reports a checkpoint the level lacks", false, "/levels/0/objects/4/checkpoint", "2",
                   "levels[0].objects[4].checkpoint", "one of the level's checkpoints, 0 to 1"},
        BrokenCase{"checkpoint nothing can reach", false, "/levels/0/objects/4/checkpoint", nullptr,
                   "levels[0].checkpoints[1].checkpointOnCollision", "no stage reports this checkpoint"},
        BrokenCase{"stop without passengers", false, "/levels/0/objects/3/civilianSpawnPoint", nullptr,
                   "levels[0].objects[3].civilianSpawnPoint", "missing"},
        BrokenCase{"crowded stop", false, "/levels/0/objects/3/civilianSpawnPoint",
                   "[[1,0,0],[2,0,0],[3,0,0],[4,0,0],[5,0,0],[6,0,0],[7,0,0],[8,0,0],[9,0,0]]",
                   "levels[0].objects[3].civilianSpawnPoint", "expected 1 to 8 points"},
        BrokenCase{"round too short to end the check", false, "/levels/0/objects/4/guardRound",
                   "[[0,0,0],[1,0,0],[2,0,0],[3,0,0],[4,0,0]]", "levels[0].objects[4].guardRound",
                   "at least 6 points"},
        BrokenCase{"guard who never walks on", false, "/levels/0/objects/4/guardPauses",
                   R"([{"at": 1, "seconds": 0}])", "levels[0].objects[4].guardPauses[0].seconds", "above 0"},
        BrokenCase{"pause off the round", false, "/levels/0/objects/4/guardPauses", R"([{"at": 9}])",
                   "levels[0].objects[4].guardPauses[0].at", "a waypoint of the guard's round, 0 to 5"},
        BrokenCase{"lead-in to a guarded bay", false, "/levels/0/objects/4/leadIn", "20",
                   "levels[0].objects[4].leadIn", "unknown field"},
        BrokenCase{"lead-in behind the start", false, "/levels/0/objects/3/leadIn", "-5",
                   "levels[0].objects[3].leadIn", "from 0 to 200 metres"},
        BrokenCase{"final point of no object", false, "/levels/0/finalPoint", "\"Nowhere\"",
                   "levels[0].finalPoint", "no object of this level is named \"Nowhere\""},
        BrokenCase{"unknown obstacle model", false, "/levels/0/objects/1",
                   R"({"kind": "obstacle", "model": "piano", "position": [0, 0, 0]})",
                   "levels[0].objects[1].model", "not \"piano\""},
        BrokenCase{"chevrons pointing nowhere", false, "/levels/0/objects/1",
                   R"({"kind": "guard_rail", "chevrons": "up", "position": [0, 0, 0]})",
                   "levels[0].objects[1].chevrons", "not \"up\""},
        BrokenCase{"chevrons on a finish", false, "/levels/0/objects/1/chevrons", "\"left\"",
                   "levels[0].objects[1].chevrons", "unknown field"},
        BrokenCase{"obstacle field on a finish", false, "/levels/0/objects/1/model", "\"rock\"",
                   "levels[0].objects[1].model", "unknown field"},
        BrokenCase{"stage field on a finish", false, "/levels/0/objects/1/checkpoint", "0",
                   "levels[0].objects[1].checkpoint", "unknown field"},
        BrokenCase{"negative radius", true, "/buses/0/wheels/0/radius", "-1", "buses[0].wheels[0].radius",
                   "from 0.05 to 5 metres, not -1"},
        BrokenCase{"two wheels", true, "/buses/0/wheels",
                   R"([{"position": [1, 0, 1], "steered": true, "driven": true}, {"position": [-1, 0, 1]}])",
                   "buses[0].wheels", "at least 3 wheels"},
        BrokenCase{
            "nothing driven", true, "/buses/0/wheels",
            R"([{"position": [1, 0, 1], "steered": true}, {"position": [-1, 0, 1]}, {"position": [0, 0, -2]}])",
            "buses[0].wheels", "\"driven\": true"},
        BrokenCase{"bar over 100", true, "/buses/0/stats/speed", "120", "buses[0].stats.speed", "0 to 100"},
        BrokenCase{"misspelt view field", true, "/buses/0/view/viewDampng", "3", "buses[0].view.viewDampng",
                   "unknown field"},
        BrokenCase{"short path point", true, "/buses/0/PickUpPath/0/1", "[1, 2]", "buses[0].PickUpPath[0][1]",
                   "expected 3 numbers"},
        BrokenCase{"no name", true, "/buses/0/name", nullptr, "buses[0].name", "missing"},
        BrokenCase{"negative price", true, "/buses/0/price", "-5", "buses[0].price",
                   "from 0 to 1000000000 coins"},
        // Numbers far outside what the game can play: each is refused with its range.
        BrokenCase{"huge size", false, "/levels/0/objects/1/size", "[1e39, 1, 1]",
                   "levels[0].objects[1].size", "each from 0.001 to 10000 metres, not 1e+39"},
        BrokenCase{"far position", false, "/levels/0/objects/0/position", "[0, 3e38, 0]",
                   "levels[0].objects[0].position", "each from -100000 to 100000 metres, not 3e+38"},
        BrokenCase{"far start", false, "/levels/0/start/position", "[100001, 0, 0]",
                   "levels[0].start.position", "from -100000 to 100000 metres"},
        BrokenCase{"spun start", false, "/levels/0/start/yaw", "1e300", "levels[0].start.yaw",
                   "from -360 to 360 degrees"},
        BrokenCase{"day-long countdown", false, "/levels/0/timeToCompleteLevel", "1e300",
                   "levels[0].timeToCompleteLevel", "at most 1440 minutes, not 1e+300"},
        BrokenCase{"endless start delay", false, "/levels/0/timeToStartLevel", "86401",
                   "levels[0].timeToStartLevel", "from 0 to 86400 seconds"},
        BrokenCase{"fortune of a reward", false, "/levels/0/LevelReward", "1e300", "levels[0].LevelReward",
                   "whole number from 0 to 1000000 coins"},
        BrokenCase{"text for a number", false, "/levels/0/LevelReward", "\"500\"", "levels[0].LevelReward",
                   "whole number from 0 to 1000000 coins"},
        BrokenCase{"vertical ramp", false, "/levels/0/objects/0",
                   R"({"kind": "terrain", "shape": "ramp", "position": [0, 0, 0], "pitch": 89})",
                   "levels[0].objects[0].pitch", "above -89 and below 89 degrees"},
        BrokenCase{"deep tunnel trigger", false, "/levels/0/objects/2/triggerDepth", "1e-40",
                   "levels[0].objects[2].triggerDepth", "from 0.001 to 10000 metres"},
        BrokenCase{"heavy bus", true, "/buses/0/mass", "1e300", "buses[0].mass",
                   "from 1 to 100000 kilograms"},
        BrokenCase{"tiny wheel", true, "/buses/0/wheels/0/radius", "1e-40", "buses[0].wheels[0].radius",
                   "from 0.05 to 5 metres"},
        BrokenCase{"far wheel", true, "/buses/0/wheels/0/position", "[1e39, 0, 0]",
                   "buses[0].wheels[0].position", "from -100000 to 100000 metres"},
        BrokenCase{"bright paint", true, "/buses/0/color", "[2, 0, 0]", "buses[0].color", "each from 0 to 1"},
        BrokenCase{"endless force", true, "/buses/0/maxMotorForce", "1e300", "buses[0].maxMotorForce",
                   "from 1 to 10000000 newtons"},
        BrokenCase{"light speed", true, "/buses/0/topSpeed", "3e8", "buses[0].topSpeed",
                   "from 0.1 to 200 m/s"},
        BrokenCase{"far path point", true, "/buses/0/PickUpPath/0/1", "[0, 0, 1e39]",
                   "buses[0].PickUpPath[0][1]", "from -100000 to 100000 metres"},
        BrokenCase{"far camera", true, "/buses/0/view/lookAtOffset", "[0, 1e39, 0]",
                   "buses[0].view.lookAtOffset", "from -100000 to 100000 metres"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
        // Google Test takes only letters, digits and underscores in these names, and no name
        // twice. "other kind's field" becomes other_kind_s_field, so two rows that differ only in
        // punctuation would collide. The cast to unsigned char is needed because isalnum is
        // undefined for negative values other than EOF.
        std::string name = info.param.what;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
            '_');
        return name;
    });

TEST(Content, MessageNamesFileFieldAndReasonInOneLine) {
    json document = ValidLevels();
    // The braces make a JSON list of two numbers. With the wrong count the message ends after
    // "expected 3 numbers", without the range that the next test sees, so the whole text can be
    // compared here.
    document["levels"][0]["objects"][1]["size"] = {1, 2};
    const auto result = ContentLoader::ParseLevels(document.dump(), "content/levels/career.json");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().Message(),
              "content/levels/career.json: levels[0].objects[1].size: expected 3 numbers");
}

TEST(Content, ARangeFaultNamesTheFileTheFieldAndTheRange) {
    json document = ValidLevels();
    // Only the middle number is out of range, and the message quotes that one. 1e39 is beyond the
    // largest float, about 3.4e38, but fits in a double; the expected text 1e+39 shows that the
    // value is reported as written and not as infinity.
    document["levels"][0]["objects"][1]["size"] = {4, 1e39, 4};
    const auto result = ContentLoader::ParseLevels(document.dump(), "content/levels/career.json");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().Message(),
              "content/levels/career.json: levels[0].objects[1].size: expected 3 numbers, each from 0.001 to "
              "10000 metres, not 1e+39");
}

TEST(Content, SyntaxErrorIsRejectedWithItsPlace) {
    const auto result = ContentLoader::ParseLevels("{ \"levels\": [ }", "content/levels/free.json");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().field, "");
    EXPECT_NE(result.error().reason.find("not valid JSON"), std::string::npos);
    EXPECT_NE(result.error().reason.find("line 1"), std::string::npos) << result.error().reason;
}

// A content folder of the test's own, removed afterwards.
class ScratchContent {
public:
    // The process id and the test's name keep test processes that run at the same time out of each
    // other's folders. current_test_info() is null while no test is running, so an object of this
    // class has to be made inside a test. Two of them alive in one test would share a folder, and
    // the first to go would delete it for both.
    ScratchContent()
        : root_(std::filesystem::temp_directory_path() /
                ("trailbus_content_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::create_directories(dir() / "levels");
    }
    ~ScratchContent() { std::filesystem::remove_all(root_); }

    std::filesystem::path dir() const { return root_ / "content"; }
    // The stream is a temporary, so the file is flushed and closed at the end of the statement and
    // complete before the loader reads it. It does not create directories; content/levels is there
    // because the constructor made it.
    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(dir() / relative) << text;
    }

private:
    std::filesystem::path root_;
};

// Covers three ways to fail: files that are not there, a level whose name is a number, and a
// folder in the place of buses.json. Only free.json is good, and it has to come through untouched
// beside the others.
TEST(Content, MissingOrBadFilesAreLoggedAndReplacedByStandIns) {
    engine::testing::TestWorld w;
    ScratchContent scratch;
    scratch.Write("levels/parking.json", R"({ "levels": [ { "name": 3 } ] })");
    scratch.Write("levels/free.json", ValidLevels().dump());
    std::filesystem::create_directory(scratch.dir() / "buses.json");
    w.ExpectError("content/levels/career.json: cannot be read: there is no such file");
    w.ExpectError("content/levels/parking.json: levels[0].name: expected a string");
    w.ExpectError("content/buses.json: is a folder, not a file");
    w.ExpectError("content/build.json: cannot be read: there is no such file");
    w.ExpectError("content/passengers.json: cannot be read: there is no such file");
    w.ExpectError("content/ads.json: cannot be read: there is no such file");

    const GameContent content = ContentLoader::Load(scratch.dir(), w.log);

    // Six files fail and free.json does not, so a seventh entry would mean that a fault was logged
    // twice or that a good file was refused.
    EXPECT_EQ(w.errors.size(), 6u);
    EXPECT_FALSE(content.civilians.empty()) << "stand-in passengers wait at the stops";
    // The sizes are asserted before front() is used, which is undefined on an empty vector. The
    // fallback takes the place of the whole list, so career and parking hold one level each.
    ASSERT_EQ(content.career.size(), 1u);
    EXPECT_EQ(content.career.front().name, ContentLoader::FallbackLevel().name);
    EXPECT_TRUE(Has(content.career.front(), LevelObjectKind::Terrain))
        << "the stand-in has ground to stand on";
    ASSERT_EQ(content.parking.size(), 1u);
    EXPECT_EQ(content.free.name, "Yard");
    ASSERT_EQ(content.buses.size(), 1u);
    EXPECT_GE(content.buses.front().wheels.size(), 4u);
}

// An entry without a kind counts as a civilian, so the first row lacks only the worker. The last
// two rows have no worker either, yet the error names the entry: single entries are judged before
// the list as a whole.
TEST(Content, PassengersNeedACivilianAndAWorkerOfKnownKinds) {
    const struct {
        const char* text;
        const char* field;
        const char* reason;
    } cases[] = {
        {R"({"passengers": [{"name": "A"}]})", "passengers", "\"construction_worker\""},
        {R"({"passengers": [{"name": "A", "kind": "construction_worker"}]})", "passengers", "\"civilian\""},
        {R"({"passengers": [{"name": "A", "kind": "tourist"}]})", "passengers[0].kind", "\"tourist\""},
        {R"({"passengers": [{"name": "A", "walkingSpeed": 0}]})", "passengers[0].walkingSpeed",
         "0.1 to 10 m/s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto result = ContentLoader::ParsePassengers(c.text, "content/passengers.json");
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().field, c.field);
        EXPECT_NE(result.error().reason.find(c.reason), std::string::npos) << result.error().reason;
    }
}

// A stop with more passengers than the content has civilians, or than a bus has paths for, is
// rejected with its level file; a bus without paths of the kind is fine.
TEST(Content, BusStopsMustFitThePassengersAndTheBusesPaths) {
    // Writes a complete folder in which only the career levels and the buses vary. The other two
    // level files hold the accepted document, whose single passenger fits, so a fault can come
    // only from the pair under test. The passengers are two civilians, A and B, and one worker,
    // which gives the "2 civilians" of the first message.
    const auto Folder = [](const ScratchContent& scratch, const json& levels, const json& buses) {
        scratch.Write("levels/career.json", levels.dump());
        scratch.Write("levels/parking.json", ValidLevels().dump());
        scratch.Write("levels/free.json", ValidLevels().dump());
        scratch.Write("buses.json", buses.dump());
        for (const char* settings : {"build.json", "ads.json"})
            std::filesystem::copy_file(std::filesystem::path(TRAILBUS_CONTENT_DIR) / settings,
                                       scratch.dir() / settings);
        scratch.Write("passengers.json", R"({"passengers": [{"name": "A"}, {"name": "B"},
                                              {"name": "W", "kind": "construction_worker"}]})");
    };
    // Index 3 is the pick-up stop. Three waiting places are more than the two civilians; the
    // variant with two fits the civilians but not the one path of the bus.
    json crowded = ValidLevels();
    crowded["levels"][0]["objects"][3]["civilianSpawnPoint"] = {{6, 0, 5}, {6, 0, 3}, {6, 0, 1}};
    json twoWaiting = ValidLevels();
    twoWaiting["levels"][0]["objects"][3]["civilianSpawnPoint"] = {{6, 0, 5}, {6, 0, 3}};
    json noPaths = ValidBuses();
    noPaths["buses"][0].erase("PickUpPath");

    // The reference members can hold the results of ValidBuses() because brace initialisation of
    // an aggregate extends the life of such temporaries to that of the array. Giving this struct a
    // constructor would end that and leave the references dangling. The first row uses the bus
    // without paths so that the number of civilians is the only thing that can be wrong.
    const struct {
        const json& levels;
        const json& buses;
        const char* reason;  // null when the content fits
    } cases[] = {
        {crowded, noPaths, "3 passengers wait here, but passengers.json has 2 civilians"},
        {twoWaiting, ValidBuses(), "2 passengers use this stop, but bus \"Shuttle\" has 1 PickUpPath paths"},
        {twoWaiting, noPaths, nullptr},
    };
    for (const auto& c : cases) {
        // Made anew in each round, so the folder of the round before is already removed. This
        // matters because copy_file fails when its target exists.
        ScratchContent scratch;
        Folder(scratch, c.levels, c.buses);
        const LoadedContent loaded = ContentLoader::Read(scratch.dir());
        if (!c.reason) {
            // The message after << is evaluated only if the expectation fails, and then there is a
            // first fault to show; with an empty list front() is not reached.
            EXPECT_TRUE(loaded.faults.empty()) << loaded.faults.front().Message();
            continue;
        }
        ASSERT_EQ(loaded.faults.size(), 1u);
        EXPECT_EQ(
            loaded.faults[0].Message(),
            std::string("content/levels/career.json: levels[0].objects[3].civilianSpawnPoint: ") + c.reason);
        // The career file is valid by itself and fails only when compared with the passengers or
        // the buses. It is still replaced as a whole, just like a file that cannot be parsed.
        EXPECT_EQ(loaded.content.career.front().name, ContentLoader::FallbackLevel().name);
    }
}

TEST(Content, FreeListHoldsExactlyOneLevel) {
    engine::testing::TestWorld w;
    ScratchContent scratch;
    json two = ValidLevels();
    // The copy is renamed to "Dock" because two levels of one name are an error of their own,
    // which would get in the way of the one about the count. The limit is for the free list; the
    // shipped career has at least three levels.
    two["levels"].push_back(two["levels"][0]);
    two["levels"][1]["name"] = "Dock";
    scratch.Write("levels/career.json", ValidLevels().dump());
    scratch.Write("levels/parking.json", ValidLevels().dump());
    scratch.Write("levels/free.json", two.dump());
    scratch.Write("buses.json", ValidBuses().dump());
    std::filesystem::copy_file(std::filesystem::path(TRAILBUS_CONTENT_DIR) / "build.json",
                               scratch.dir() / "build.json");
    std::filesystem::copy_file(std::filesystem::path(TRAILBUS_CONTENT_DIR) / "passengers.json",
                               scratch.dir() / "passengers.json");
    std::filesystem::copy_file(std::filesystem::path(TRAILBUS_CONTENT_DIR) / "ads.json",
                               scratch.dir() / "ads.json");
    w.ExpectError("content/levels/free.json: levels: expected exactly 1 entry, found 2");

    const GameContent content = ContentLoader::Load(scratch.dir(), w.log);

    // The single error and the checks below show that a refused file affects its own list only:
    // the free level is the fallback, while the career still starts with "Yard".
    EXPECT_EQ(w.errors.size(), 1u);
    EXPECT_EQ(content.free.name, ContentLoader::FallbackLevel().name);
    EXPECT_EQ(content.career.front().name, "Yard");
}

}  // namespace
}  // namespace trailbus
