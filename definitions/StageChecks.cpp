/*
 * Finds contradictions between a level's stages, checkpoints and final point that no single field
 * shows. One pass over the objects marks the checkpoints that stages report and counts drop-off
 * and auto-start stops; the later tests work from those tallies. Checking ends at the first fault,
 * so the order of the tests decides which message appears.
 */
#include "definitions/StageChecks.h"

#include "definitions/JsonFields.h"

#include <fmt/format.h>

#include <algorithm>

namespace trailbus {

namespace {

// Gives the JSON key that holds a kind's checkpoint, so that a fault names the field as the file
// spells it. Keep the keys in step with StageReader. An empty result means the kind's checkpoint
// is not examined.
std::string_view CheckpointKey(LevelObjectKind kind) {
    switch (kind) {
        case LevelObjectKind::PickUpStop:
            return "checkpointScript";
        case LevelObjectKind::ParkingZone:
        case LevelObjectKind::FuelStation:
        case LevelObjectKind::PhotoSpot:
            return "checkpoint";
        default:
            return {};
    }
}

}  // namespace

void StageChecks::Check(JsonFields& fields, const LevelDefinition& level) {
    const int checkpoints = static_cast<int>(level.checkpoints.size());
    std::vector<bool> reported(level.checkpoints.size(), false);
    int dropOffStops = 0;
    int autoStarts = 0;
    for (size_t i = 0; i < level.objects.size(); ++i) {
        const LevelObjectDefinition& object = level.objects[i];
        const int checkpoint = object.stage.checkpoint;
        const std::string_view key = CheckpointKey(object.kind);
        if (!key.empty() && checkpoint != StageDefinition::kNoCheckpoint) {
            // Must come before the write to `reported`, which has one slot per checkpoint: with 3
            // checkpoints, index 3 is refused and the message offers 0 to 2.
            if (checkpoint >= checkpoints) {
                fields.Fail(fmt::format("objects[{}].{}", i, key),
                            checkpoints == 0 ? std::string("the level has no checkpoints to report")
                                             : fmt::format("expected one of the level's checkpoints, 0 to {}",
                                                           checkpoints - 1));
                return;
            }
            reported[static_cast<size_t>(checkpoint)] = true;
        }
        if (object.kind == LevelObjectKind::DropOffStop) ++dropOffStops;
        if (object.stage.autoStart) ++autoStarts;
    }
    for (size_t i = 0; i < level.checkpoints.size(); ++i) {
        // A checkpoint that reacts to collision needs no stage; any other depends on one reporting
        // it.
        if (!level.checkpoints[i].checkpointOnCollision && !reported[i]) {
            fields.Fail(fmt::format("checkpoints[{}].checkpointOnCollision", i),
                        "false, but no stage reports this checkpoint: the bus could never reach it");
            return;
        }
    }
    if (autoStarts > 1) {
        fields.Fail("objects", "more than one stop has \"IsAutoLoad\": the bus starts at one stop only");
        return;
    }
    if (dropOffStops > 1) {
        fields.Fail("objects", "more than one dropoff_stop: the checkpoint chain has one final point");
        return;
    }
    // The final point is either the single drop-off stop or the object named by finalPoint. The
    // fault below is filed under whichever of them the level uses.
    const bool hasFinalPoint = dropOffStops == 1 || !level.finalPoint.empty();
    if (hasFinalPoint && checkpoints == 0) {
        fields.Fail(dropOffStops == 1 ? "objects" : "finalPoint",
                    "the final point is shown after the last checkpoint, but the level has no checkpoints");
        return;
    }
    if (level.finalPoint.empty()) return;
    // Giving both is a fault, even when finalPoint names the drop-off stop itself.
    if (dropOffStops == 1) {
        fields.Fail("finalPoint", "the dropoff_stop is the final point; leave this out");
        return;
    }
    const bool named =
        std::any_of(level.objects.begin(), level.objects.end(),
                    [&](const LevelObjectDefinition& o) { return o.name == level.finalPoint; });
    if (!named)
        fields.Fail("finalPoint", fmt::format("no object of this level is named \"{}\"", level.finalPoint));
}

}  // namespace trailbus
