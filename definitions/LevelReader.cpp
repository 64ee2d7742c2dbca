#include "definitions/LevelReader.h"

#include "definitions/JsonFields.h"
#include "definitions/LevelObjectKinds.h"

#include <fmt/format.h>

namespace trailbus {

Pose LevelReader::ReadPose(JsonFields& fields) {
    Pose pose;
    if (!fields.Has("position")) fields.Fail("position", "missing: expected 3 numbers");
    pose.position = fields.Vec3("position", pose.position);
    pose.yaw = fields.Float("yaw", pose.yaw);
    return pose;
}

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
    object.name = fields.String("name", fmt::format("{}{}", info->name, index));
    object.pose = ReadPose(fields);
    object.size = fields.Size("size", info->defaultSize);
    if (info->readOwnFields) info->readOwnFields(fields, object);
    return object;
}

LevelDefinition LevelReader::Read(JsonFields& fields, std::string defaultName) {
    LevelDefinition level;
    level.name = fields.String("name", std::move(defaultName));
    level.isRainLevel = fields.Bool("isRainLevel", level.isRainLevel);
    level.isNPCsitting = fields.Bool("isNPCsitting", level.isNPCsitting);
    level.isCivilian = fields.Bool("isCivilian", level.isCivilian);
    level.isConstructionWorker = fields.Bool("isConstructionWorker", level.isConstructionWorker);
    level.notrafficAmount = fields.Int("notrafficAmount", level.notrafficAmount, 0);
    level.timeToStartLevel = fields.NonNegative("timeToStartLevel", level.timeToStartLevel);
    level.timeToCompleteLevel = fields.Positive("timeToCompleteLevel", level.timeToCompleteLevel);
    level.LevelReward = fields.Int("LevelReward", level.LevelReward, 0);
    level.objectiveText = fields.String("objectiveText", level.objectiveText);
    if (!fields.Has("start")) fields.Fail("start", "missing: expected the bus's start pose");
    fields.Object("start", [&](JsonFields& start) { level.start = ReadPose(start); });
    size_t index = 0;
    fields.Objects("objects", [&](JsonFields& object) {
        level.objects.push_back(ReadObject(object, index));
        for (size_t earlier = 0; earlier < index; ++earlier) {
            if (level.objects[earlier].name == level.objects[index].name) {
                object.Fail("name", fmt::format("objects[{}] of this level is already named \"{}\"", earlier,
                                                level.objects[index].name));
            }
        }
        ++index;
    });
    return level;
}

}  // namespace trailbus
