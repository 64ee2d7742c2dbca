#pragma once

#include "definitions/LevelObjectDefinition.h"

namespace trailbus {

class JsonFields;

// Reads the own fields of the stage kinds of level objects: bus stops, parking zones, fuel stations.
class StageReader {
public:
    // The most passengers one stop may have waiting.
    static constexpr size_t kMaxPassengers = 8;
    // A guard's round has a waypoint past the fifth, where the security check ends.
    static constexpr size_t kMinGuardRound = 6;

    static void ReadPickUpStop(JsonFields& fields, LevelObjectDefinition& object);
    static void ReadDropOffStop(JsonFields& fields, LevelObjectDefinition& object);
    static void ReadFinishStop(JsonFields& fields, LevelObjectDefinition& object);
    static void ReadParkingZone(JsonFields& fields, LevelObjectDefinition& object);
    static void ReadFuelStation(JsonFields& fields, LevelObjectDefinition& object);

    // The round the first guard walks when the file gives none: around a bay of `size`.
    static std::vector<glm::vec3> DefaultGuardRound(const glm::vec3& size);
    // Where the gate stands when the file gives no place: across the bay's far end.
    static Pose DefaultGate(const glm::vec3& size);

private:
    static void ReadSpawnPoints(JsonFields& fields, StageDefinition& stage);
    static void ReadCheckpoint(JsonFields& fields, std::string_view key, StageDefinition& stage);
    static void ReadLeadIn(JsonFields& fields, StageDefinition& stage);
};

}  // namespace trailbus
