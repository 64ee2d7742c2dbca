/*
 * Prints the progress store and the object tree as text for a scenario writer. Prefs gathers the
 * entries into one JSON object and writes it in a single go. Tree starts from the given object or
 * from each root and leaves the walk to WriteTree, which prints a line and then recurses into the
 * children.
 */
#include "app/ScenarioDumps.h"

#include "app/ScenarioValues.h"
#include "engine/core/EscapedText.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"

#include <cxxabi.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace app {
namespace {

// The demangler allocates its result with malloc, hence the free deleter. When it fails, the raw
// name from the type is used, so there is always something to print.
std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 ? std::string(name.get()) : std::string(type.name());
}

// Parents come before their children. A destroyed object ends the walk there, so its children are
// not listed either.
void WriteTree(const engine::GameObject& object, int depth, std::ostream& out) {
    if (object.IsDestroyed()) return;
    std::string components;
    for (const auto& component : object.components()) {
        if (component->IsDestroyed()) continue;
        if (!components.empty()) components += ", ";
        components += TypeName(typeid(*component));
        if (!component->enabled()) components += " (disabled)";
    }
    // "inactive (parent)" means the object is switched on itself but something above it is off;
    // plain "inactive" means its own switch is off.
    const char* state = object.ActiveInHierarchy() ? "active"
                        : object.ActiveSelf()      ? "inactive (parent)"
                                                   : "inactive";
    // The first field pads an empty string to twice the depth, so an object at depth 3 starts
    // after 6 spaces.
    out << fmt::format("{:{}}{}  tag={}  {}  [{}]\n", "", depth * 2, engine::EscapeUnprintable(object.name),
                       engine::EscapeUnprintable(object.tag), state, components);
    for (const engine::GameObject* child : object.children()) WriteTree(*child, depth + 1, out);
}

}  // namespace

void ScenarioDumps::Prefs(const engine::PrefsStore& prefs, std::ostream& out) {
    // The ordered kind of object keeps insertion order, so the dump follows the order in which the
    // store lists its entries.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : prefs.Entries()) {
        switch (value.type) {
            case engine::PrefsStore::Type::Int:
                json[key] = value.intValue;
                break;
            // Through the float's shortest text, so 0.1 prints as 0.1 and not as the double nearest it.
            case engine::PrefsStore::Type::Float:
                json[key] = std::stod(FloatText(value.floatValue));
                break;
            case engine::PrefsStore::Type::String:
                json[key] = value.stringValue;
                break;
        }
    }
    // Control characters come out as JSON escapes; bytes that are not UTF-8 as U+FFFD, as in the
    // event log, so the dump stays valid JSON whatever a store file held.
    out << json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

void ScenarioDumps::Tree(const engine::World& world, const engine::GameObject* root, std::ostream& out) {
    if (root) {
        WriteTree(*root, 0, out);
        return;
    }
    for (const engine::GameObject* object : world.RootObjects()) WriteTree(*object, 0, out);
}

}  // namespace app
