/*
 * Builds a bridge as one parent object that carries the position and yaw, with the deck, rails and
 * piers placed in its local space. Solid makes the parts the physics sees, and AddMeshRenderer
 * draws them separately, so a drawn shape may differ from its collider. Local y = 0 is the road
 * surface: rails rise from it, while the deck and piers hang below.
 */
#include "scenes/gameplay/BridgeFactory.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "scenes/gameplay/AddMeshRenderer.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace trailbus {

namespace {

using engine::MaterialKind;
using engine::MeshShape;

constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kRailSteel{0.78f, 0.8f, 0.82f, 1.0f};
constexpr glm::vec4 kConcrete{0.6f, 0.6f, 0.58f, 1.0f};
constexpr float kPostSpacing = 2.5f;  // metres between the rail's posts
constexpr float kPierLength = 2.0f;   // along the deck
constexpr float kPierWidthShare = 0.6f;

// The part gets a collider but no renderer, so the caller has to add what is to be seen. The box
// is centred on the part's position.
engine::GameObject& Solid(engine::World& world, engine::GameObject& parent, const std::string& name,
                          glm::vec3 center, glm::vec3 size, const char* material = "") {
    engine::GameObject& part = world.CreateObject(name, &parent);
    part.transform.SetLocalPosition(center);
    auto& box = part.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.material = material;
    return part;
}

// A rail of `length` along one edge: one solid box the bus leans on, drawn as posts under a top
// rail and a middle rail.
void Rail(engine::World& world, engine::GameObject& bridge, const char* name, float x, float length) {
    const float height = BridgeFactory::kRailHeight;
    engine::GameObject& rail =
        Solid(world, bridge, name, {x, height * 0.5f, 0.0f}, {BridgeFactory::kRailWidth, height, length});
    // The top bar's upper face ends level with the collider: with a height of 1.1 its centre is
    // 0.475 above the rail's middle, and half its 0.15 thickness brings it to 0.55.
    AddMeshRenderer(rail, MeshShape::Box, {0.2f, 0.15f, length}, kRailSteel, MaterialKind::Flat,
                    {0.0f, height * 0.5f - 0.075f, 0.0f});
    AddMeshRenderer(rail, MeshShape::Box, {0.1f, 0.1f, length}, kRailSteel, MaterialKind::Flat,
                    {0.0f, 0.0f, 0.0f});
    // At least two posts, so that both ends have one and the division by posts - 1 below is never
    // by zero. A 12 m rail gets floor(4.8) + 1 = 5 posts, 3 m apart, from z = -6 to 6.
    const int posts = std::max(2, static_cast<int>(std::floor(length / kPostSpacing)) + 1);
    for (int i = 0; i < posts; ++i) {
        const float z = -length * 0.5f + length * static_cast<float>(i) / static_cast<float>(posts - 1);
        engine::GameObject& post = world.CreateObject(fmt::format("Post{}", i), &rail);
        post.transform.SetLocalPosition({0.0f, 0.0f, z});
        AddMeshRenderer(post, MeshShape::Box, {0.15f, height, 0.15f}, kRailSteel);
    }
}

}  // namespace

engine::GameObject& BridgeFactory::Build(engine::World& world, engine::GameObject& level,
                                         const LevelObjectDefinition& object) {
    engine::GameObject& bridge = world.CreateObject(object.name, &level);
    bridge.transform.SetLocalPosition(object.pose.position);
    bridge.transform.SetLocalRotation(
        glm::angleAxis(glm::radians(object.pose.yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
    const float width = object.size.x;
    const float length = object.size.z;

    const glm::vec3 deckSize{width, kDeckThickness, length};
    engine::GameObject& deck =
        Solid(world, bridge, "Deck", {0.0f, -kDeckThickness * 0.5f, 0.0f}, deckSize, "road");
    AddMeshRenderer(deck, MeshShape::Box, deckSize, kWhite, MaterialKind::Road);
    // Puts each rail's outer face flush with the deck's edge: on a deck 8 m wide the rail's centre
    // is at 3.85 and its face at 4.
    const float railX = (width - kRailWidth) * 0.5f;
    Rail(world, bridge, "LeftRail", -railX, length);
    Rail(world, bridge, "RightRail", railX, length);

    // Evenly spaced, none further than kMaxPierSpan from the next or from a deck's end.
    const float pierHeight = object.size.y - kDeckThickness;
    // When size.y is no more than the deck's thickness there is no room below for piers.
    if (pierHeight <= 0.0f) return bridge;
    // A 50 m deck needs ceil(2.5) - 1 = 2 piers, which makes three spans of about 16.7 m. A deck
    // of up to 20 m would need none by this count but still gets one in the middle.
    const int piers = std::max(1, static_cast<int>(std::ceil(length / kMaxPierSpan)) - 1);
    const glm::vec3 pierSize{width * kPierWidthShare, pierHeight, kPierLength};
    for (int i = 0; i < piers; ++i) {
        const float z = -length * 0.5f + length * static_cast<float>(i + 1) / static_cast<float>(piers + 1);
        engine::GameObject& pier = Solid(world, bridge, fmt::format("Pier{}", i),
                                         {0.0f, -kDeckThickness - pierHeight * 0.5f, z}, pierSize);
        AddMeshRenderer(pier, MeshShape::Box, pierSize, kConcrete);
        // A cap as wide as the deck carries it.
        AddMeshRenderer(pier, MeshShape::Box, {width, 0.6f, kPierLength + 0.6f}, kConcrete,
                        MaterialKind::Flat, {0.0f, pierHeight * 0.5f - 0.3f, 0.0f});
    }
    return bridge;
}

}  // namespace trailbus
