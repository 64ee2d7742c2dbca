#pragma once

#include "definitions/LevelObjectDefinition.h"

#include <glm/vec3.hpp>

#include <string>
#include <string_view>

namespace trailbus {

class JsonFields;

// What the files and the scene builder need to know about one kind of level object.
struct LevelObjectKindInfo {
    std::string_view name;  // as written in the files ("fall_zone")
    LevelObjectKind kind;
    std::string_view tag;   // of its trigger or collider; empty for none
    glm::vec3 defaultSize;  // metres
    // Reads the kind's own fields beyond kind, name, position, yaw and size; null when it has none.
    void (*readOwnFields)(JsonFields& fields, LevelObjectDefinition& object);
};

// The table of level object kinds. A new kind is one row here and one builder in LevelObjectFactory.
class LevelObjectKinds {
public:
    // Null for a name no kind has.
    static const LevelObjectKindInfo* Find(std::string_view name);
    static const LevelObjectKindInfo& Of(LevelObjectKind kind);
    // Every kind's name, comma-separated, for messages.
    static std::string Names();
};

}  // namespace trailbus
