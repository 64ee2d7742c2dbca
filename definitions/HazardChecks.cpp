/*
 * Cross-checks a level after its objects and objectives are in memory, since a name can refer to
 * an object listed anywhere in the level. One pass over the objects tests the names in their
 * hazard fields and counts the cutscenes that start objectives; a second tests the objectives'
 * names, and the count is judged last. A fault goes into the caller's JsonFields and ends the
 * check.
 */
#include "definitions/HazardChecks.h"

#include "definitions/JsonFields.h"

#include <fmt/format.h>

#include <algorithm>

namespace trailbus {

namespace {

bool Named(const LevelDefinition& level, const std::string& name) {
    return std::any_of(level.objects.begin(), level.objects.end(),
                       [&](const LevelObjectDefinition& object) { return object.name == name; });
}

// The first name of `names` that no object of the level has, or nothing.
const std::string* Unknown(const LevelDefinition& level, const std::vector<std::string>& names) {
    // The pointer returned points into `names`, so it is good only while that list lives
    // unchanged.
    for (const std::string& name : names) {
        if (!Named(level, name)) return &name;
    }
    return nullptr;
}

std::string NoSuchObject(const std::string& name) {
    return fmt::format("no object of this level is named \"{}\"", name);
}

}  // namespace

// The hazard fields of each object are tested whatever its kind; lists and names left empty pass.
void HazardChecks::Check(JsonFields& fields, const LevelDefinition& level) {
    int objectiveStarters = 0;
    for (size_t i = 0; i < level.objects.size(); ++i) {
        const HazardDefinition& hazard = level.objects[i].hazard;
        for (const auto* list : {&hazard.show, &hazard.hide}) {
            if (const std::string* name = Unknown(level, *list)) {
                // Comparing the list's address tells which of the two fields to name, as in
                // "objects[4].hide".
                fields.Fail(fmt::format("objects[{}].{}", i, list == &hazard.show ? "show" : "hide"),
                            NoSuchObject(*name));
                return;
            }
        }
        // "player" needs no object of that name, and an empty lookAt refers to nothing.
        if (!hazard.lookAt.empty() && hazard.lookAt != "player" && !Named(level, hazard.lookAt)) {
            fields.Fail(fmt::format("objects[{}].lookAt", i),
                        NoSuchObject(hazard.lookAt) + " (or \"player\")");
            return;
        }
        if (hazard.startsObjectives) ++objectiveStarters;
    }
    for (size_t i = 0; i < level.objectives.size(); ++i) {
        const std::vector<ObjectiveDefinition::Object>& objects = level.objectives[i].objects;
        for (size_t j = 0; j < objects.size(); ++j) {
            if (!Named(level, objects[j].name)) {
                fields.Fail(fmt::format("objectives[{}].objects[{}].name", i, j),
                            NoSuchObject(objects[j].name));
                return;
            }
        }
    }
    // Two starters are as wrong as none: with objectives the count must be exactly 1.
    if (!level.objectives.empty() && objectiveStarters != 1) {
        fields.Fail("objectives",
                    fmt::format("expected one cutscene with \"startsObjectives\" to start the list, "
                                "found {}",
                                objectiveStarters));
        return;
    }
    if (level.objectives.empty() && objectiveStarters > 0)
        fields.Fail("objects", "a cutscene starts objectives, but the level has no \"objectives\"");
}

}  // namespace trailbus
