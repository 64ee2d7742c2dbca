/*
 * Declares the hazard readers that the table in LevelObjectKinds.cpp points to. They share one
 * signature so that a table row can hold any of them; a change to it has to be made in all of them
 * and in the table.
 */
#pragma once

#include "definitions/LevelObjectDefinition.h"

namespace trailbus {

class JsonFields;

// Reads the own fields of the hazard, special-trigger, objective and staged-camera kinds of level
// objects.
class HazardReader {
public:
    // The limit is inclusive: 24 rocks are accepted.
    static constexpr size_t kMostRocks = 24;

    static void ReadFallingRocks(JsonFields& fields, LevelObjectDefinition& object);
    static void ReadGate(JsonFields& fields, LevelObjectDefinition& object);
    static void ReadScriptedPause(JsonFields& fields, LevelObjectDefinition& object);
    static void ReadCutscene(JsonFields& fields, LevelObjectDefinition& object);
    static void ReadPhotoSpot(JsonFields& fields, LevelObjectDefinition& object);
    static void ReadTowStage(JsonFields& fields, LevelObjectDefinition& object);
    static void ReadObjectiveMarker(JsonFields& fields, LevelObjectDefinition& object);
    static void ReadCameraView(JsonFields& fields, LevelObjectDefinition& object);
    static void ReadIntro(JsonFields& fields, LevelObjectDefinition& object);

private:
    // `fallback` is returned whole when the object has no "camera" field.
    static ShotDefinition ReadShot(JsonFields& fields, const ShotDefinition& fallback);
    static std::vector<std::string> ReadNames(JsonFields& fields, std::string_view key);
};

}  // namespace trailbus
