/*
 * Turns one entry of the bus list into a BusDefinition by asking the given JsonFields for one key
 * after another. Each struct starts with its own defaults, and each number or vector getter is
 * handed the current value together with the range it must lie in. Faults are not returned: they
 * are recorded through the JsonFields while reading goes on to the end. The returned bus therefore
 * means something only once the caller has found no fault recorded, as the loader's ParseList
 * does.
 */
#include "definitions/BusReader.h"

#include "definitions/ContentRanges.h"
#include "definitions/JsonFields.h"

namespace trailbus {

// The position is the one wheel field that must be present, since no default could tell where a
// wheel sits on a particular bus. The rest start from WheelDefinition's own values.
engine::WheelDefinition BusReader::ReadWheel(JsonFields& fields) {
    engine::WheelDefinition wheel;
    if (!fields.Has("position")) fields.Fail("position", "missing: expected 3 numbers");
    wheel.position = fields.Vec3("position", wheel.position, ContentRanges::kPosition);
    wheel.radius = fields.Number("radius", wheel.radius, ContentRanges::kWheelRadius);
    wheel.suspensionRestLength =
        fields.Number("suspensionRestLength", wheel.suspensionRestLength, ContentRanges::kSuspensionTravel);
    wheel.suspensionStiffness =
        fields.Number("suspensionStiffness", wheel.suspensionStiffness, ContentRanges::kSuspensionStiffness);
    // Both damping values may be 0, while the stiffness above has to be at least 0.1.
    wheel.dampingCompression =
        fields.Number("dampingCompression", wheel.dampingCompression, ContentRanges::kDamping);
    wheel.dampingRelaxation =
        fields.Number("dampingRelaxation", wheel.dampingRelaxation, ContentRanges::kDamping);
    wheel.frictionSlip = fields.Number("frictionSlip", wheel.frictionSlip, ContentRanges::kFrictionSlip);
    wheel.rollInfluence = fields.Number("rollInfluence", wheel.rollInfluence, ContentRanges::kRollInfluence);
    wheel.steered = fields.Bool("steered", wheel.steered);
    wheel.driven = fields.Bool("driven", wheel.driven);
    wheel.handbraked = fields.Bool("handbraked", wheel.handbraked);
    return wheel;
}

BusViewDefinition BusReader::ReadView(JsonFields& fields) {
    BusViewDefinition view;
    view.viewDamping = fields.Number("viewDamping", view.viewDamping, ContentRanges::kViewDamping);
    view.viewMinDistance =
        fields.Number("viewMinDistance", view.viewMinDistance, ContentRanges::kViewDistance);
    // Despite its name this is an angle in degrees, so it is held to the pitch range of -89 to 89
    // and not to a distance.
    view.viewMinHeight = fields.Number("viewMinHeight", view.viewMinHeight, ContentRanges::kViewPitch);
    view.lookAtOffset = fields.Vec3("lookAtOffset", view.lookAtOffset, ContentRanges::kPosition);
    view.driverViewOffset = fields.Vec3("driverViewOffset", view.driverViewOffset, ContentRanges::kPosition);
    return view;
}

// The garage bars are whole numbers from 0 to 100 read on their own. Nothing here derives them
// from mass, power or top speed, so a change to those leaves the bars as they were.
GarageStats BusReader::ReadStats(JsonFields& fields) {
    GarageStats stats;
    stats.speed = fields.Int("speed", stats.speed, ContentRanges::kGarageBar);
    stats.acceleration = fields.Int("acceleration", stats.acceleration, ContentRanges::kGarageBar);
    stats.handling = fields.Int("handling", stats.handling, ContentRanges::kGarageBar);
    stats.brake = fields.Int("brake", stats.brake, ContentRanges::kGarageBar);
    return stats;
}

// The order of the list matters, because path i belongs to passenger i. A bad entry adds no path
// and would shift the later ones down by one, but the fault recorded with it makes the loader drop
// the whole list.
std::vector<BusPath> BusReader::ReadPaths(JsonFields& fields, std::string_view key) {
    std::vector<BusPath> paths;
    fields.Elements(key, [&](const nlohmann::json& element, const std::string& path) {
        // An empty path is refused too, so each path that is kept has at least one point.
        if (!element.is_array() || element.empty()) {
            fields.FailAt(path, "expected a list of points, each 3 numbers");
            return;
        }
        BusPath points;
        for (size_t i = 0; i < element.size(); ++i) {
            glm::vec3 point;
            // The index is added to the path for the message, so a fault in the third point is
            // reported at a path ending in "[2]". One bad point leaves out the whole path, as the
            // return skips the push below.
            if (!fields.PointAt(element[i], path + "[" + std::to_string(i) + "]", ContentRanges::kPosition,
                                point))
                return;
            points.push_back(point);
        }
        paths.push_back(std::move(points));
    });
    return paths;
}

BusDefinition BusReader::Read(JsonFields& fields) {
    BusDefinition bus;
    // The name is required because the loader compares it with those of the other buses in the
    // list.
    if (!fields.Has("name")) fields.Fail("name", "missing: every bus needs a name");
    bus.name = fields.String("name", bus.name);
    bus.size = fields.Vec3("size", bus.size, ContentRanges::kSize);
    bus.mass = fields.Number("mass", bus.mass, ContentRanges::kMass);
    bus.color = fields.Vec3("color", bus.color, ContentRanges::kFraction);
    bus.centerOfMass = fields.Vec3("centerOfMass", bus.centerOfMass, ContentRanges::kPosition);
    bus.maxMotorForce = fields.Number("maxMotorForce", bus.maxMotorForce, ContentRanges::kForce);
    bus.enginePower = fields.Number("enginePower", bus.enginePower, ContentRanges::kPower);
    bus.maxBrakeForce = fields.Number("maxBrakeForce", bus.maxBrakeForce, ContentRanges::kForce);
    bus.maxSteerAngle = fields.Number("maxSteerAngle", bus.maxSteerAngle, ContentRanges::kSteerAngle);
    bus.topSpeed = fields.Number("topSpeed", bus.topSpeed, ContentRanges::kTopSpeed);
    // The callback runs once for each wheel object and appends it, so bus.wheels keeps the file's
    // order.
    const size_t wheelCount =
        fields.Objects("wheels", [&](JsonFields& wheel) { bus.wheels.push_back(ReadWheel(wheel)); });
    // Three is the smallest number of contact points that can hold a body upright.
    if (wheelCount < 3) fields.Fail("wheels", "expected at least 3 wheels");
    // Takes a pointer to a bool member, so one loop serves both flags. It returns false for an
    // empty wheel list, which makes both checks below fail as well.
    const auto any = [&](bool engine::WheelDefinition::*flag) {
        for (const auto& wheel : bus.wheels) {
            if (wheel.*flag) return true;
        }
        return false;
    };
    // The motor force is shared by the driven wheels, so at least one must exist to take it.
    if (!any(&engine::WheelDefinition::driven)) {
        fields.Fail("wheels", "expected at least one wheel with \"driven\": true");
    }
    if (!any(&engine::WheelDefinition::steered)) {
        fields.Fail("wheels", "expected at least one wheel with \"steered\": true");
    }
    // bus.view is assigned only inside the callback, so it keeps its defaults when the callback
    // does not run. The same holds for the stats further down.
    fields.Object("view", [&](JsonFields& view) { bus.view = ReadView(view); });
    bus.doorPosition = fields.Vec3("doorPosition", bus.doorPosition, ContentRanges::kPosition);
    bus.arrowPosition = fields.Vec3("arrowPosition", bus.arrowPosition, ContentRanges::kPosition);
    bus.finishCameraPosition =
        fields.Vec3("finishCameraPosition", bus.finishCameraPosition, ContentRanges::kPosition);
    bus.coinEffectPosition =
        fields.Vec3("coinEffectPosition", bus.coinEffectPosition, ContentRanges::kPosition);
    bus.waterEffectPosition =
        fields.Vec3("waterEffectPosition", bus.waterEffectPosition, ContentRanges::kPosition);
    bus.seatedPassengersPosition =
        fields.Vec3("seatedPassengersPosition", bus.seatedPassengersPosition, ContentRanges::kPosition);
    // The number of paths is not judged here, because it depends on the stops in the level files.
    // ContentFit compares the two later.
    bus.PickUpPath = ReadPaths(fields, "PickUpPath");
    bus.DropOffPath = ReadPaths(fields, "DropOffPath");
    bus.SecurityCheckerPoint = fields.Points("SecurityCheckerPoint", ContentRanges::kPosition);
    fields.Object("stats", [&](JsonFields& stats) { bus.stats = ReadStats(stats); });
    bus.price = fields.Int("price", bus.price, ContentRanges::kPrice);
    // The range starts at 0, so 0 is the one accepted value that selects the one-time try.
    bus.advertsToUnlock = fields.Int("advertsToUnlock", bus.advertsToUnlock, ContentRanges::kAdverts);
    return bus;
}

}  // namespace trailbus
