/*
 * Fills the hazard part of a level object from the fields that only its kind has. Each public
 * reader passes the value already in the object, or one chosen for the kind, as the fallback, so
 * an absent field leaves a usable default. Nothing is returned to signal failure: faults are
 * recorded through JsonFields, and the reader carries on with fallbacks.
 */
#include "definitions/HazardReader.h"

#include "definitions/ContentRanges.h"
#include "definitions/JsonFields.h"

#include <fmt/format.h>

namespace trailbus {

ShotDefinition HazardReader::ReadShot(JsonFields& fields, const ShotDefinition& fallback) {
    ShotDefinition shot = fallback;
    fields.Object("camera", [&](JsonFields& camera) {
        // Vec3 would quietly give the fallback for an absent position, so a camera object without
        // one is reported first. Leaving out the whole camera is allowed and keeps the fallback
        // shot.
        if (!camera.Has("position")) camera.Fail("position", "missing: expected where the camera stands");
        shot.position = camera.Vec3("position", shot.position, ContentRanges::kPosition);
        shot.yaw = camera.Number("yaw", shot.yaw, ContentRanges::kYaw);
        shot.pitch = camera.Number("pitch", shot.pitch, ContentRanges::kViewPitch);
    });
    return shot;
}

// Only the form of each name is tested here: a string that is not empty. Whether the level has
// such an object is for HazardChecks, which gets the whole level.
std::vector<std::string> HazardReader::ReadNames(JsonFields& fields, std::string_view key) {
    std::vector<std::string> names;
    fields.Elements(key, [&](const nlohmann::json& value, const std::string& path) {
        if (!value.is_string() || value.get<std::string>().empty()) {
            fields.FailAt(path, "expected the name of an object of this level");
            return;
        }
        names.push_back(value.get<std::string>());
    });
    return names;
}

void HazardReader::ReadFallingRocks(JsonFields& fields, LevelObjectDefinition& object) {
    HazardDefinition& rocks = object.hazard;
    if (!fields.Has("rocks")) fields.Fail("rocks", "missing: expected where each rock waits to fall");
    rocks.rocks = fields.Points("rocks", ContentRanges::kPosition);
    // An empty list and one of 25 points both fail here. When the field was missing or a point was
    // malformed, that earlier message stands, because only the first problem is kept.
    if (rocks.rocks.empty() || rocks.rocks.size() > kMostRocks)
        fields.Fail("rocks", fmt::format("expected 1 to {} points", kMostRocks));
    rocks.rockSize = fields.Number("rockSize", rocks.rockSize, ContentRanges::kRockSize);
}

void HazardReader::ReadGate(JsonFields& fields, LevelObjectDefinition& object) {
    object.hazard.barrierAt = fields.Vec3("barrierAt", object.hazard.barrierAt, ContentRanges::kPosition);
}

void HazardReader::ReadScriptedPause(JsonFields& fields, LevelObjectDefinition& object) {
    HazardDefinition& pause = object.hazard;
    // The fallbacks are the defaults of HazardDefinition: a pause without these fields lasts 2
    // seconds and then gives the controls back.
    pause.delay = fields.Number("delay", pause.delay, ContentRanges::kScriptedSeconds);
    pause.resumeAfterDelay = fields.Bool("resumeAfterDelay", pause.resumeAfterDelay);
    pause.show = ReadNames(fields, "show");
    pause.hide = ReadNames(fields, "hide");
}

void HazardReader::ReadCutscene(JsonFields& fields, LevelObjectDefinition& object) {
    HazardDefinition& scene = object.hazard;
    scene.shot = ReadShot(fields, scene.shot);
    scene.path = fields.Points("path", ContentRanges::kPosition);
    scene.speed = fields.Number("speed", scene.speed, ContentRanges::kCameraSpeed);
    scene.lookAt = fields.String("lookAt", scene.lookAt);
    scene.zoom = fields.Bool("zoom", scene.zoom);
    scene.objective = fields.String("objective", scene.objective);
    scene.fade = fields.Bool("fade", scene.fade);
    scene.fadeDelay = fields.Number("fadeDelay", scene.fadeDelay, ContentRanges::kScriptedSeconds);
    scene.startsObjectives = fields.Bool("startsObjectives", scene.startsObjectives);
    scene.active = fields.Bool("active", scene.active);
    // Both rules depend on "fade", so they come after it has been read. A scene that breaks both
    // is reported for "active" only.
    if (scene.active && !scene.fade)
        fields.Fail("active", "a cutscene shown from the start ends at its fade: set \"fade\" too");
    if (scene.startsObjectives && !scene.fade)
        fields.Fail("startsObjectives", "the objectives start at the fade's dark moment: set \"fade\" too");
}

// A photo spot without a camera uses this shot, placed in the object's own space. Yaw and pitch
// also stand in one by one when a camera gives only its position.
void HazardReader::ReadPhotoSpot(JsonFields& fields, LevelObjectDefinition& object) {
    ShotDefinition beside;
    beside.position = {9.0f, 3.0f, 8.0f};
    beside.yaw = -135.0f;
    beside.pitch = 8.0f;
    object.hazard.shot = ReadShot(fields, beside);
    // The checkpoint is kept with the stage fields, not with the hazard ones.
    object.stage.checkpoint = fields.Int("checkpoint", object.stage.checkpoint, ContentRanges::kIndex);
}

// Without "hitch" the default pose stays; inside it, position and yaw are each optional, and
// another field is reported as unknown.
void HazardReader::ReadTowStage(JsonFields& fields, LevelObjectDefinition& object) {
    fields.Object("hitch", [&](JsonFields& hitch) {
        object.hazard.hitch.position =
            hitch.Vec3("position", object.hazard.hitch.position, ContentRanges::kPosition);
        object.hazard.hitch.yaw = hitch.Number("yaw", object.hazard.hitch.yaw, ContentRanges::kYaw);
    });
}

void HazardReader::ReadObjectiveMarker(JsonFields& fields, LevelObjectDefinition& object) {
    object.hazard.message = fields.String("message", object.hazard.message);
}

// The shot is copied from the object's own pose, so the pose must be read before this runs. Only
// the downward tilt has a field of its own.
void HazardReader::ReadCameraView(JsonFields& fields, LevelObjectDefinition& object) {
    object.hazard.shot.position = object.pose.position;
    object.hazard.shot.yaw = object.pose.yaw;
    object.hazard.shot.pitch = fields.Number("lookDown", object.hazard.shot.pitch, ContentRanges::kViewPitch);
}

void HazardReader::ReadIntro(JsonFields& fields, LevelObjectDefinition& object) {
    HazardDefinition& intro = object.hazard;
    intro.shot = ReadShot(fields, intro.shot);
    // Intros share `delay` with the scripted pauses but call it "seconds" and default to 3, not to
    // the 2 set in HazardDefinition.
    intro.delay = fields.Number("seconds", 3.0f, ContentRanges::kScriptedSeconds);
    intro.hideAfter = fields.Number("hideAfter", intro.hideAfter, ContentRanges::kScriptedSeconds);
    intro.show = ReadNames(fields, "show");
    intro.hide = ReadNames(fields, "hide");
}

}  // namespace trailbus
