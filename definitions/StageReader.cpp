/*
 * Reads the stage fields of level objects that hold the bus in a bay, with one method per kind of
 * stage. Pieces that several kinds share, such as spawn points, lead-in and checkpoint, have their
 * own helpers. ReadParkingZone works out defaults from object.size, so the size must be set before
 * it is called.
 */
#include "definitions/StageReader.h"

#include "definitions/ContentRanges.h"
#include "definitions/JsonFields.h"

#include <fmt/format.h>

namespace trailbus {

// The list is required, and the early return keeps a missing list from being reported a second
// time for its length.
void StageReader::ReadSpawnPoints(JsonFields& fields, StageDefinition& stage) {
    if (!fields.Has("civilianSpawnPoint")) {
        fields.Fail("civilianSpawnPoint", "missing: expected where each passenger waits, 3 numbers each");
        return;
    }
    stage.spawnPoints = fields.Points("civilianSpawnPoint", ContentRanges::kPosition);
    if (stage.spawnPoints.empty() || stage.spawnPoints.size() > kMaxPassengers)
        fields.Fail("civilianSpawnPoint", fmt::format("expected 1 to {} points", kMaxPassengers));
}

void StageReader::ReadLeadIn(JsonFields& fields, StageDefinition& stage) {
    stage.leadIn = fields.Number("leadIn", stage.leadIn, ContentRanges::kLeadIn);
}

// The key is a parameter because pick-up stops write "checkpointScript" where other stages write
// "checkpoint". Without the field the stage keeps kNoCheckpoint; StageChecks later tests the index
// against the level's checkpoints.
void StageReader::ReadCheckpoint(JsonFields& fields, std::string_view key, StageDefinition& stage) {
    stage.checkpoint = fields.Int(key, stage.checkpoint, ContentRanges::kIndex);
}

void StageReader::ReadPickUpStop(JsonFields& fields, LevelObjectDefinition& object) {
    ReadSpawnPoints(fields, object.stage);
    ReadCheckpoint(fields, "checkpointScript", object.stage);
    object.stage.completesLevel = fields.Bool("isCompleteLevel", object.stage.completesLevel);
    object.stage.autoStart = fields.Bool("IsAutoLoad", object.stage.autoStart);
    ReadLeadIn(fields, object.stage);
}

void StageReader::ReadDropOffStop(JsonFields& fields, LevelObjectDefinition& object) {
    ReadSpawnPoints(fields, object.stage);
    ReadLeadIn(fields, object.stage);
}

void StageReader::ReadFinishStop(JsonFields& fields, LevelObjectDefinition& object) {
    object.stage.setArrow = fields.Bool("isSetArrow", object.stage.setArrow);
    ReadLeadIn(fields, object.stage);
}

void StageReader::ReadParkingZone(JsonFields& fields, LevelObjectDefinition& object) {
    StageDefinition& stage = object.stage;
    ReadCheckpoint(fields, "checkpoint", stage);
    // Set before the "gate" object is read, so a gate giving only a yaw keeps the default
    // position.
    stage.gate = DefaultGate(object.size);
    fields.Object("gate", [&](JsonFields& gate) {
        stage.gate.position = gate.Vec3("position", stage.gate.position, ContentRanges::kPosition);
        stage.gate.yaw = gate.Number("yaw", stage.gate.yaw, ContentRanges::kYaw);
    });
    // Leaving the list out selects the default round, whereas a list that is present but too short
    // is a fault.
    if (fields.Has("guardRound")) {
        stage.guardRound = fields.Points("guardRound", ContentRanges::kPosition);
        if (stage.guardRound.size() < kMinGuardRound) {
            fields.Fail("guardRound",
                        fmt::format("expected at least {} points: the check ends when the guard passes the "
                                    "fifth",
                                    kMinGuardRound));
        }
    } else {
        stage.guardRound = DefaultGuardRound(object.size);
    }
    // Must follow the choice of round, since each pause is checked against its length: the default
    // round has six points, so "at" may be 0 to 5.
    fields.Objects("guardPauses", [&](JsonFields& pause) {
        GuardPause read;
        read.at = pause.Int("at", read.at, ContentRanges::kIndex);
        read.seconds = pause.Number("seconds", read.seconds, ContentRanges::kGuardPause);
        if (static_cast<size_t>(read.at) >= stage.guardRound.size()) {
            pause.Fail("at", fmt::format("expected a waypoint of the guard's round, 0 to {}",
                                         stage.guardRound.size() - 1));
        }
        stage.guardPauses.push_back(read);
    });
}

void StageReader::ReadFuelStation(JsonFields& fields, LevelObjectDefinition& object) {
    ReadCheckpoint(fields, "checkpoint", object.stage);
    object.stage.completesLevel = fields.Bool("isLevelComplete", object.stage.completesLevel);
    ReadLeadIn(fields, object.stage);
}

std::vector<glm::vec3> StageReader::DefaultGuardRound(const glm::vec3& size) {
    // Down the far side, behind the bus and up the door side to the door; the check ends there.
    const float side = size.x * 0.5f + 1.2f;
    const float end = size.z * 0.5f - 0.5f;
    return {{-side, 0.0f, end},        {-side, 0.0f, 0.0f}, {-side, 0.0f, -end},
            {0.0f, 0.0f, -end - 0.8f}, {side, 0.0f, -end},  {side, 0.0f, -end * 0.2f}};
}

// Centres the gate 1 m beyond the bay's +Z edge, unturned: a 12 m bay puts it at z 7.
Pose StageReader::DefaultGate(const glm::vec3& size) {
    Pose gate;
    gate.position = {0.0f, 0.0f, size.z * 0.5f + 1.0f};
    return gate;
}

}  // namespace trailbus
