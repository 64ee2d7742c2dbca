/*
 * Turns an obstacle's definition into renderers fitted to the box `object.size`, which is centred
 * on the node. Dress chooses the look by model: the rock and the tree are one mesh each, while the
 * barrier, wall, car and bus go through helpers that put the body's renderer on the node and hang
 * the smaller pieces under it. Heights are therefore measured from the box's middle, with the
 * ground at -size.y / 2. Nothing is remembered between calls.
 */
#include "scenes/gameplay/ObstacleLooks.h"

#include "engine/core/World.h"
#include "scenes/gameplay/AddMeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace trailbus {

namespace {

using engine::MaterialKind;
using engine::MeshShape;

constexpr glm::vec4 kWhite{0.96f, 0.96f, 0.94f, 1.0f};
constexpr glm::vec4 kTyre{0.08f, 0.08f, 0.09f, 1.0f};
constexpr glm::vec4 kGlass{0.16f, 0.22f, 0.3f, 1.0f};
constexpr glm::vec4 kWallCap{0.45f, 0.44f, 0.42f, 1.0f};
constexpr float kStripe = 0.5f;  // metres of each red and white block of a barrier

engine::GameObject& Detail(engine::World& world, engine::GameObject& node, const char* name, glm::vec3 at) {
    engine::GameObject& part = world.CreateObject(name, &node);
    part.transform.SetLocalPosition(at);
    return part;
}

// Four wheels under a body whose box, centred on the node, is `size`; `ground` is the box's floor.
void Wheels(engine::World& world, engine::GameObject& node, glm::vec3 size, float radius, float axleFromEnd) {
    // The node sits at the middle of the box, so the floor is half the height below it; adding the
    // radius to this puts the wheels' lowest point on the ground.
    const float ground = -size.y * 0.5f;
    for (const float x : {-0.5f, 0.5f}) {
        for (const float z : {-1.0f, 1.0f}) {
            engine::GameObject& wheel =
                Detail(world, node, "Wheel",
                       {x * (size.x - 0.25f), ground + radius, z * (size.z * 0.5f - axleFromEnd)});
            AddMeshRenderer(wheel, MeshShape::Wheel, {0.3f, 2.0f * radius, 2.0f * radius}, kTyre);
        }
    }
}

void Barrier(engine::World& world, engine::GameObject& node, glm::vec3 size, glm::vec4 paint) {
    AddMeshRenderer(node, MeshShape::Box, size, paint);
    // The count is rounded and the block then stretched to fit, so the pattern fills the width
    // exactly: 3.2 m gives round(6.4) = 6 blocks of 0.533 m. The minimum of 1 keeps the division
    // below from dividing by zero on a very narrow barrier.
    const int blocks = std::max(1, static_cast<int>(std::round(size.x / kStripe)));
    const float block = size.x / static_cast<float>(blocks);
    // Odd blocks get a white piece and the even ones show the painted body. With 3 m and 6 blocks,
    // i = 1 is centred at -1.5 + 1.5 * 0.5 = -0.75.
    for (int i = 1; i < blocks; i += 2) {
        const float x = -size.x * 0.5f + (static_cast<float>(i) + 0.5f) * block;
        engine::GameObject& stripe = Detail(world, node, "Stripe", {x, 0.0f, 0.0f});
        // The extra centimetre lifts the white faces 5 mm off the body; faces in the same plane
        // would flicker.
        AddMeshRenderer(stripe, MeshShape::Box, {block, size.y + 0.01f, size.z + 0.01f}, kWhite);
    }
}

void Wall(engine::World& world, engine::GameObject& node, glm::vec3 size, glm::vec4 paint) {
    AddMeshRenderer(node, MeshShape::Box, size, paint);
    engine::GameObject& cap = Detail(world, node, "Cap", {0.0f, size.y * 0.5f, 0.0f});
    AddMeshRenderer(cap, MeshShape::Box, {size.x + 0.1f, 0.12f, size.z + 0.1f}, kWallCap);
}

// A body on wheels with a glass cabin on top, within the box.
void ParkedCar(engine::World& world, engine::GameObject& node, glm::vec3 size, glm::vec4 paint) {
    // Limiting the radius to a quarter of the height leaves the cabin at least a quarter of the
    // height, however low the box is.
    const float wheel = std::min(0.34f, size.y * 0.25f);
    const float body = size.y * 0.5f;
    // The body's underside is level with the axles. For a height of 1.5 the wheel is 0.34, the
    // body runs from -0.41 to 0.34, and the cabin takes the remaining 0.41 up to the box's top at
    // 0.75.
    const float floor = -size.y * 0.5f + wheel;
    AddMeshRenderer(node, MeshShape::Box, {size.x, body, size.z}, paint, MaterialKind::Flat,
                    {0.0f, floor + body * 0.5f, 0.0f});
    engine::GameObject& cabin = Detail(world, node, "Cabin", {0.0f, floor + body, -size.z * 0.05f});
    AddMeshRenderer(cabin, MeshShape::Box, {size.x * 0.9f, size.y * 0.5f - wheel, size.z * 0.55f}, kGlass,
                    MaterialKind::Flat, {0.0f, (size.y * 0.5f - wheel) * 0.5f, 0.0f});
    Wheels(world, node, size, wheel, size.z * 0.18f);
}

// A bus body standing on its wheels, within the box.
void ParkedBus(engine::World& world, engine::GameObject& node, glm::vec3 size, glm::vec4 paint) {
    const float wheel = 0.5f;
    const float clearance = 0.45f;
    // The offset is the body's underside, not its middle, unlike the box shapes above. The box has
    // to be taller than the clearance for the body to have any height.
    AddMeshRenderer(node, MeshShape::Bus, {size.x, size.y - clearance, size.z}, paint, MaterialKind::Flat,
                    {0.0f, -size.y * 0.5f + clearance, 0.0f});
    Wheels(world, node, size, wheel, 2.0f);
}

}  // namespace

void ObstacleLooks::Dress(engine::World& world, engine::GameObject& node,
                          const LevelObjectDefinition& object) {
    const glm::vec3 size = object.size;
    const glm::vec4 paint(object.color, 1.0f);
    const glm::vec3 onTheGround{0.0f, -size.y * 0.5f, 0.0f};  // for the shapes that stand on their origin
    // There is no default case, so a model added to the enum stays without a renderer until it
    // gets a case here.
    switch (object.model) {
        case ObstacleModel::Barrier:
            Barrier(world, node, size, paint);
            break;
        case ObstacleModel::Wall:
            Wall(world, node, size, paint);
            break;
        case ObstacleModel::Rock:
            AddMeshRenderer(node, MeshShape::Rock, size, paint, MaterialKind::Flat, onTheGround);
            break;
        case ObstacleModel::Tree:
            AddMeshRenderer(node, MeshShape::Tree, size, paint, MaterialKind::Flat, onTheGround);
            break;
        case ObstacleModel::ParkedCar:
            ParkedCar(world, node, size, paint);
            break;
        case ObstacleModel::ParkedBus:
            ParkedBus(world, node, size, paint);
            break;
    }
}

}  // namespace trailbus
