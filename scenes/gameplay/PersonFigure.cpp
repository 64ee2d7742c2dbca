/*
 * Builds a person from boxes laid out in metres for one design height, then scales the whole body
 * to the height asked for. Build makes an unscaled root with the LegSwing, a scaled \"Body\" below
 * it, and then adds legs, torso, arms and head to that body. Legs and Arms also hand their pivots
 * to the LegSwing, so each limb turns about its hip or shoulder. All heights in the helpers are
 * measured from the ground at the body's origin.
 */
#include "scenes/gameplay/PersonFigure.h"

#include "engine/anim/LegSwing.h"
#include "engine/core/World.h"
#include "scenes/gameplay/AddMeshRenderer.h"

namespace trailbus {

namespace {

// Proportions of a figure 1.75 m tall; others are scaled from it.
constexpr float kDesignHeight = 1.75f;
// Matches the leg's length: the shoe's underside is 0.86 + 0.035 = 0.895 below the hip, which
// leaves it 5 mm above the ground. Change this together with the sizes in Legs.
constexpr float kHipHeight = 0.9f;
constexpr float kShoulderHeight = 1.45f;
constexpr glm::vec3 kShoes{0.12f, 0.1f, 0.09f};
constexpr glm::vec3 kStripe{0.85f, 0.87f, 0.85f};

glm::vec4 Paint(const glm::vec3& rgb) {
    return {rgb, 1.0f};
}

engine::GameObject& Pivot(engine::World& world, engine::GameObject& parent, const char* name, glm::vec3 at) {
    engine::GameObject& pivot = world.CreateObject(name, &parent);
    pivot.transform.SetLocalPosition(at);
    return pivot;
}

// A box hanging from a pivot, its top at the pivot.
void Limb(engine::GameObject& pivot, glm::vec3 size, const glm::vec3& color) {
    // Moving the mesh down by half its length keeps the pivot at the joint, so a turn swings the
    // limb from its top.
    AddMeshRenderer(pivot, engine::MeshShape::Box, size, Paint(color), engine::MaterialKind::Flat,
                    {0.0f, -size.y * 0.5f, 0.0f});
}

// `center` is the middle of the box in the parent's space, so parts of a limb are placed relative
// to its pivot and swing with it.
void Part(engine::World& world, engine::GameObject& parent, const char* name, glm::vec3 center,
          glm::vec3 size, const glm::vec3& color) {
    engine::GameObject& part = world.CreateObject(name, &parent);
    part.transform.SetLocalPosition(center);
    AddMeshRenderer(part, engine::MeshShape::Box, size, Paint(color));
}

void Legs(engine::World& world, engine::GameObject& body, const PersonLook& look, engine::LegSwing& swing) {
    for (const float side : {-1.0f, 1.0f}) {
        engine::GameObject& leg =
            Pivot(world, body, side < 0.0f ? "LeftLeg" : "RightLeg", {0.1f * side, kHipHeight, 0.0f});
        Limb(leg, {0.16f, 0.84f, 0.2f}, look.trousers);
        // Set 0.05 forward, so the toes stick out further than the heel towards +Z, the way the
        // figure faces.
        Part(world, leg, "Shoe", {0.0f, -0.86f, 0.05f}, {0.17f, 0.07f, 0.3f}, kShoes);
        (side < 0.0f ? swing.leftLeg : swing.rightLeg) = leg;
    }
}

void Arms(engine::World& world, engine::GameObject& body, const PersonLook& look, engine::LegSwing& swing) {
    for (const float side : {-1.0f, 1.0f}) {
        // At 0.28 the arm's inner face is at 0.28 - 0.055 = 0.225, just clear of the torso's side
        // at 0.22.
        engine::GameObject& arm =
            Pivot(world, body, side < 0.0f ? "LeftArm" : "RightArm", {0.28f * side, kShoulderHeight, 0.0f});
        Limb(arm, {0.11f, 0.56f, 0.13f}, look.shirt);
        Part(world, arm, "Hand", {0.0f, -0.62f, 0.0f}, {0.1f, 0.1f, 0.11f}, look.skin);
        (side < 0.0f ? swing.leftArm : swing.rightArm) = arm;
    }
}

void Head(engine::World& world, engine::GameObject& body, const PersonLook& look) {
    Part(world, body, "Head", {0.0f, 1.62f, 0.01f}, {0.24f, 0.26f, 0.24f}, look.skin);
    // Hair is one of the choices, so a figure with a hat has no hair drawn. The head ends at 1.75,
    // the design height, and whatever is worn rises a little above it; the hard hat reaches 1.84.
    switch (look.headwear) {
        case PersonLook::Headwear::Hair:
            Part(world, body, "Hair", {0.0f, 1.77f, -0.01f}, {0.26f, 0.06f, 0.27f}, look.hair);
            break;
        case PersonLook::Headwear::HardHat:
            Part(world, body, "HardHat", {0.0f, 1.79f, 0.0f}, {0.3f, 0.1f, 0.3f}, look.headwearColor);
            Part(world, body, "Brim", {0.0f, 1.745f, 0.04f}, {0.34f, 0.02f, 0.38f}, look.headwearColor);
            break;
        case PersonLook::Headwear::Cap:
            Part(world, body, "Cap", {0.0f, 1.77f, 0.0f}, {0.27f, 0.07f, 0.28f}, look.headwearColor);
            Part(world, body, "Peak", {0.0f, 1.745f, 0.16f}, {0.22f, 0.02f, 0.12f}, look.headwearColor);
            break;
    }
}

}  // namespace

engine::GameObject& PersonFigure::Build(engine::World& world, const std::string& name, const PersonLook& look,
                                        engine::GameObject* parent) {
    engine::GameObject& root = world.CreateObject(name, parent);
    // The body is scaled to the figure's height; the root stays unscaled for whoever moves it.
    engine::GameObject& body = world.CreateObject("Body", &root);
    body.transform.SetLocalScale(glm::vec3(look.height / kDesignHeight));
    auto& swing = root.AddComponent<engine::LegSwing>();
    // The swing sits on the unscaled root, so the body's scale does not reach it. The stride is
    // scaled by hand to suit the leg length: a 1.82 m guard gets 1.04 times the default.
    swing.strideLength *= look.height / kDesignHeight;

    Legs(world, body, look, swing);
    Part(world, body, "Torso", {0.0f, 1.18f, 0.0f}, {0.44f, 0.58f, 0.25f}, look.shirt);
    if (look.reflectiveStripes) {
        // The bands are 1 cm wider and deeper than the torso, so they show on all four sides of
        // it.
        Part(world, body, "Stripe", {0.0f, 1.12f, 0.0f}, {0.45f, 0.05f, 0.26f}, kStripe);
        Part(world, body, "Stripe2", {0.0f, 1.28f, 0.0f}, {0.45f, 0.05f, 0.26f}, kStripe);
    }
    Arms(world, body, look, swing);
    Head(world, body, look);
    return root;
}

}  // namespace trailbus
