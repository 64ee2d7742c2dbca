#pragma once

#include <string>
#include <vector>

namespace trailbus {

// One objective of a level's list: the level objects it shows, by name.
struct ObjectiveDefinition {
    enum class Type { Secure, Kill, Rescue };
    struct Object {
        std::string name;
        bool disableOnNext = true;  // hidden once the objective is left
    };

    Type type = Type::Secure;
    std::vector<Object> objects;
};

}  // namespace trailbus
