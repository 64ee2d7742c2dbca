#include "definitions/BusReader.h"

#include "definitions/JsonFields.h"

namespace trailbus {

namespace {

int StatValue(JsonFields& fields, std::string_view key) {
    const int value = fields.Int(key, 50, 0);
    if (value > 100) fields.Fail(key, "expected a whole number from 0 to 100");
    return value;
}

}  // namespace

engine::WheelDefinition BusReader::ReadWheel(JsonFields& fields) {
    engine::WheelDefinition wheel;
    if (!fields.Has("position")) fields.Fail("position", "missing: expected 3 numbers");
    wheel.position = fields.Vec3("position", wheel.position);
    wheel.radius = fields.Positive("radius", wheel.radius);
    wheel.suspensionRestLength = fields.Positive("suspensionRestLength", wheel.suspensionRestLength);
    wheel.suspensionStiffness = fields.Positive("suspensionStiffness", wheel.suspensionStiffness);
    wheel.dampingCompression = fields.NonNegative("dampingCompression", wheel.dampingCompression);
    wheel.dampingRelaxation = fields.NonNegative("dampingRelaxation", wheel.dampingRelaxation);
    wheel.frictionSlip = fields.Positive("frictionSlip", wheel.frictionSlip);
    wheel.rollInfluence = fields.NonNegative("rollInfluence", wheel.rollInfluence);
    wheel.steered = fields.Bool("steered", wheel.steered);
    wheel.driven = fields.Bool("driven", wheel.driven);
    wheel.handbraked = fields.Bool("handbraked", wheel.handbraked);
    return wheel;
}

BusViewDefinition BusReader::ReadView(JsonFields& fields) {
    BusViewDefinition view;
    view.viewDamping = fields.NonNegative("viewDamping", view.viewDamping);
    view.viewMinDistance = fields.Positive("viewMinDistance", view.viewMinDistance);
    view.viewMinHeight = fields.Float("viewMinHeight", view.viewMinHeight);
    view.lookAtOffset = fields.Vec3("lookAtOffset", view.lookAtOffset);
    view.driverViewOffset = fields.Vec3("driverViewOffset", view.driverViewOffset);
    return view;
}

GarageStats BusReader::ReadStats(JsonFields& fields) {
    GarageStats stats;
    stats.speed = StatValue(fields, "speed");
    stats.acceleration = StatValue(fields, "acceleration");
    stats.handling = StatValue(fields, "handling");
    stats.brake = StatValue(fields, "brake");
    return stats;
}

std::vector<BusPath> BusReader::ReadPaths(JsonFields& fields, std::string_view key) {
    std::vector<BusPath> paths;
    fields.Elements(key, [&](const nlohmann::json& element, const std::string& path) {
        if (!element.is_array() || element.empty()) {
            fields.FailAt(path, "expected a list of points, each 3 numbers");
            return;
        }
        BusPath points;
        for (size_t i = 0; i < element.size(); ++i) {
            glm::vec3 point;
            if (!JsonFields::ToVec3(element[i], point)) {
                fields.FailAt(path + "[" + std::to_string(i) + "]", "expected 3 numbers");
                return;
            }
            points.push_back(point);
        }
        paths.push_back(std::move(points));
    });
    return paths;
}

BusDefinition BusReader::Read(JsonFields& fields) {
    BusDefinition bus;
    if (!fields.Has("name")) fields.Fail("name", "missing: every bus needs a name");
    bus.name = fields.String("name", bus.name);
    bus.size = fields.Size("size", bus.size);
    bus.mass = fields.Positive("mass", bus.mass);
    bus.color = fields.Vec3("color", bus.color);
    bus.centerOfMass = fields.Vec3("centerOfMass", bus.centerOfMass);
    bus.maxMotorForce = fields.Positive("maxMotorForce", bus.maxMotorForce);
    bus.maxBrakeForce = fields.Positive("maxBrakeForce", bus.maxBrakeForce);
    bus.maxSteerAngle = fields.Positive("maxSteerAngle", bus.maxSteerAngle);
    bus.topSpeed = fields.Positive("topSpeed", bus.topSpeed);
    const size_t wheelCount =
        fields.Objects("wheels", [&](JsonFields& wheel) { bus.wheels.push_back(ReadWheel(wheel)); });
    if (wheelCount < 3) fields.Fail("wheels", "expected at least 3 wheels");
    const auto any = [&](bool engine::WheelDefinition::*flag) {
        for (const auto& wheel : bus.wheels) {
            if (wheel.*flag) return true;
        }
        return false;
    };
    if (!any(&engine::WheelDefinition::driven)) {
        fields.Fail("wheels", "expected at least one wheel with \"driven\": true");
    }
    if (!any(&engine::WheelDefinition::steered)) {
        fields.Fail("wheels", "expected at least one wheel with \"steered\": true");
    }
    fields.Object("view", [&](JsonFields& view) { bus.view = ReadView(view); });
    bus.doorPosition = fields.Vec3("doorPosition", bus.doorPosition);
    bus.arrowPosition = fields.Vec3("arrowPosition", bus.arrowPosition);
    bus.finishCameraPosition = fields.Vec3("finishCameraPosition", bus.finishCameraPosition);
    bus.coinEffectPosition = fields.Vec3("coinEffectPosition", bus.coinEffectPosition);
    bus.waterEffectPosition = fields.Vec3("waterEffectPosition", bus.waterEffectPosition);
    bus.seatedPassengersPosition = fields.Vec3("seatedPassengersPosition", bus.seatedPassengersPosition);
    bus.PickUpPath = ReadPaths(fields, "PickUpPath");
    bus.DropOffPath = ReadPaths(fields, "DropOffPath");
    bus.SecurityCheckerPoint = fields.Points("SecurityCheckerPoint");
    fields.Object("stats", [&](JsonFields& stats) { bus.stats = ReadStats(stats); });
    bus.price = fields.Int("price", bus.price, 0);
    bus.advertsToUnlock = fields.Int("advertsToUnlock", bus.advertsToUnlock, 0);
    return bus;
}

}  // namespace trailbus
