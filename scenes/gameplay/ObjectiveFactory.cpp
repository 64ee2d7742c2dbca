/*
 * Makes the markers and flags that a level's objectives use, and the ObjectiveHandler that holds
 * the list. Marker and Target each place a trigger volume, draw it and attach what happens on
 * entry. BuildHandler then finds such objects by name in the level's group, hides them and stores
 * them in the handler, so it must run after the level's objects are built. The entry listeners
 * look up ObjectiveHandler::instance only when they fire, so they can be attached before a handler
 * exists.
 */
#include "scenes/gameplay/ObjectiveFactory.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/TriggerEvents.h"
#include "engine/render/ParticleBurst.h"
#include "game/level/ObjectiveHandler.h"
#include "game/level/Progressed.h"
#include "game/ui/CutsceneManager.h"
#include "scenes/gameplay/AddMeshRenderer.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace trailbus {

namespace {

using engine::MaterialKind;
using engine::MeshShape;

constexpr glm::vec4 kBeacon{1.0f, 0.85f, 0.2f, 0.35f};
constexpr glm::vec4 kBeaconArrow{1.0f, 0.85f, 0.2f, 1.0f};
constexpr glm::vec4 kFlagRed{0.95f, 0.15f, 0.1f, 1.0f};
constexpr glm::vec4 kPole{0.85f, 0.85f, 0.85f, 1.0f};
// The last table index with a slot of its own: 20 keeps slot 20, while 21 falls back to slot 0.
constexpr int kHighestTrackedLevel = 20;

// The object's origin is the centre of the volume, which is why the builders below take the ground
// as minus half of size.y.
engine::GameObject& Volume(engine::World& world, engine::GameObject& level,
                           const LevelObjectDefinition& object) {
    engine::GameObject& node = world.CreateObject(object.name, &level);
    node.transform.SetLocalPosition(object.pose.position);
    node.transform.SetLocalRotation(
        glm::angleAxis(glm::radians(object.pose.yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
    auto& box = node.AddComponent<engine::BoxCollider>();
    box.size = object.size;
    box.isTrigger = true;
    return node;
}

// Secure leaves the switch for the final return, so the function gives a result for any value it
// is passed.
ObjectiveTypes TypeOf(ObjectiveDefinition::Type type) {
    switch (type) {
        case ObjectiveDefinition::Type::Kill:
            return ObjectiveTypes::Kill;
        case ObjectiveDefinition::Type::Rescue:
            return ObjectiveTypes::Rescue;
        case ObjectiveDefinition::Type::Secure:
            break;
    }
    return ObjectiveTypes::Secure;
}

}  // namespace

engine::GameObject& ObjectiveFactory::Marker(engine::World& world, engine::GameObject& level,
                                             const LevelObjectDefinition& object) {
    engine::GameObject& node = Volume(world, level, object);
    auto& reached = node.AddComponent<Progressed>();
    // A see-through column of light over the spot, with an arrow above it.
    const float ground = -object.size.y * 0.5f;
    // Uses size.x for the depth as well, so the column stays round even when the trigger's size.z
    // differs.
    AddMeshRenderer(node, MeshShape::Cylinder, {object.size.x, object.size.y, object.size.x}, kBeacon,
                    MaterialKind::Glow);
    engine::GameObject& arrow = world.CreateObject("Arrow", &node);
    arrow.transform.SetLocalPosition({0.0f, object.size.y * 0.5f + 1.5f, 0.0f});
    // A quarter turn about x takes the arrow's +z side to face straight down at the spot.
    arrow.transform.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    AddMeshRenderer(arrow, MeshShape::Arrow, {1.5f, 0.5f, 2.0f}, kBeaconArrow, MaterialKind::Glow);
    // Despite its name, this field is given the arrow.
    reached.Camera = arrow;
    engine::GameObject& sparkle = world.CreateObject("ReachedEffect", &node);
    sparkle.transform.SetLocalPosition({0.0f, ground + 0.5f, 0.0f});
    // Switched off before the burst is added, so the effect is not active when the level starts;
    // the marker's Progressed holds the reference to it.
    sparkle.SetActive(false);
    sparkle.AddComponent<engine::ParticleBurst>(engine::ParticleStyle::Sparkle);
    reached.ParticalVfx = sparkle;

    // Without a message no TriggerEvents is added. The text is copied into the listener, which
    // therefore does not depend on the definition staying alive.
    if (!object.hazard.message.empty()) {
        auto& events = node.AddComponent<engine::TriggerEvents>();
        events.onEnter.AddListener([message = object.hazard.message] {
            if (ObjectiveHandler* objectives = ObjectiveHandler::instance) objectives->settextontext(message);
        });
    }
    return node;
}

engine::GameObject& ObjectiveFactory::Target(engine::World& world, engine::GameObject& level,
                                             const LevelObjectDefinition& object) {
    engine::GameObject& node = Volume(world, level, object);
    // Driven through, the flag counts one down and is gone.
    auto& events = node.AddComponent<engine::TriggerEvents>();
    // The count goes down first and the flag is hidden after that. Hiding does not depend on a
    // handler: with none present the flag still disappears.
    events.onEnter.AddListener([self = engine::Ref<engine::GameObject>(node)] {
        if (ObjectiveHandler* objectives = ObjectiveHandler::instance) objectives->EnemyKilled();
        if (self) self->SetActive(false);
    });
    const float ground = -object.size.y * 0.5f;
    AddMeshRenderer(node, MeshShape::Cylinder, {0.12f, object.size.y, 0.12f}, kPole);
    engine::GameObject& flag = world.CreateObject("Flag", &node);
    // Half of the flag's 0.9 width puts its inner edge on the pole's axis. For a pole 3 high the
    // centre is at -1.5 + 3 - 0.4 = 1.1, so the top edge is at 1.4, just under the pole's top at
    // 1.5.
    flag.transform.SetLocalPosition({0.45f, ground + object.size.y - 0.4f, 0.0f});
    AddMeshRenderer(flag, MeshShape::Box, {0.9f, 0.6f, 0.05f}, kFlagRed, MaterialKind::Glow);
    return node;
}

// A level without objectives gets no handler at all, and the listeners above allow for that.
void ObjectiveFactory::BuildHandler(engine::World& world, engine::GameObject& group,
                                    const LevelDefinition& level, size_t tableIndex) {
    if (level.objectives.empty()) return;
    Level list;
    // A plain cast, so both enums must keep the same numbering.
    list.levelType = static_cast<LevelType>(level.levelType);
    for (const ObjectiveDefinition& definition : level.objectives) {
        Objective objective;
        objective.type = TypeOf(definition.type);
        for (const ObjectiveDefinition::Object& object : definition.objects) {
            // A name that is not in the group is skipped, but its objective is still added below,
            // so the objectives keep their order and count.
            engine::GameObject* shown = group.Find(object.name);
            if (!shown) continue;
            shown->SetActive(false);
            objective.AsociatedObjects.push_back({object.disableOnNext, shown});
        }
        list.All.push_back(std::move(objective));
    }

    auto& handler = world.CreateObject("ObjectiveHandler", &group).AddComponent<ObjectiveHandler>();
    // Later table indices play the list kept at index 0.
    const size_t at = tableIndex <= kHighestTrackedLevel ? tableIndex : 0;
    // The table is made just long enough for the chosen slot. Index 5 gives six entries with the
    // list in the last and the others empty; index 21 gives a single entry.
    handler.AllObjectives.resize(std::max<size_t>(at + 1, 1));
    handler.AllObjectives[at] = std::move(list);

    for (const LevelObjectDefinition& object : level.objects) {
        if (!object.hazard.startsObjectives) continue;
        engine::GameObject* node = group.Find(object.name);
        // An object marked as starting the objectives counts only if it carries a CutsceneManager;
        // others are passed over.
        auto* cutscene = node ? node->GetComponent<CutsceneManager>() : nullptr;
        if (!cutscene) continue;
        // The objectives begin during the cutscene's fade, not when the level is built. The Ref
        // makes the listener do nothing if the handler has gone by then.
        cutscene->DuringFade.AddListener([tracker = engine::Ref<ObjectiveHandler>(handler)] {
            if (tracker) tracker->InitObjeiveMech();
        });
    }
}

}  // namespace trailbus
