#include "scenes/gameplay/StageLooks.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/level/BayApproach.h"
#include "scenes/gameplay/AddMeshRenderer.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace trailbus {

namespace {

// Wide and unlit, so the lines read from the chase camera well before the bay, in rain and shade.
constexpr float kLineWidth = 0.3f;
constexpr float kLineThickness = 0.02f;
constexpr float kPaintHeight = 0.04f;  // above the ground, so the paint is never hidden in it
constexpr float kStopBarDepth = 0.6f;
constexpr glm::vec4 kStopBar{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kPostRed{0.9f, 0.1f, 0.08f, 1.0f};
constexpr glm::vec4 kPostBand{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kPostHeight = 1.4f;
constexpr float kPostWidth = 0.2f;
constexpr float kPostOutside = 0.45f;  // metres beyond the side line, clear of a bus within the lines
// Behind the bay: room to move an 11 m bus over by a lane's width before it reaches the lines.
constexpr float kApproachLength = 38.0f;
// Each side of the bay: room for a bus that came out of a turn wide or drew up beside the bay.
constexpr float kApproachBeside = 8.0f;
constexpr float kLeadInArrowEvery = 6.0f;  // metres between the lead-in's arrows
constexpr float kLeadInArrowArm = 1.8f;
constexpr float kLeadInArrowAngle = 40.0f;  // degrees each arm leans back from the line

}  // namespace

void StageLooks::PaintBay(engine::World& world, engine::GameObject& stage, const glm::vec3& size,
                          const glm::vec4& floor, const glm::vec4& lines) {
    AddMeshRenderer(stage, engine::MeshShape::Box, {size.x, 0.01f, size.z}, floor, engine::MaterialKind::Flat,
                    {0.0f, kPaintHeight * 0.5f, 0.0f});
    engine::GameObject& paint = world.CreateObject("BayLines", &stage);
    const auto line = [&](glm::vec3 center, glm::vec3 extent) {
        engine::GameObject& stripe = world.CreateObject("Line", &paint);
        stripe.transform.SetLocalPosition(center);
        AddMeshRenderer(stripe, engine::MeshShape::Box, extent, lines, engine::MaterialKind::Glow);
    };
    const float x = size.x * 0.5f;
    const float z = size.z * 0.5f;
    for (const float side : {-1.0f, 1.0f}) {
        line({side * x, kPaintHeight, 0.0f}, {kLineWidth, kLineThickness, size.z + kLineWidth});
        line({0.0f, kPaintHeight, side * z}, {size.x + kLineWidth, kLineThickness, kLineWidth});
    }
}

void StageLooks::StopEnd(engine::World& world, engine::GameObject& stage, const glm::vec3& size) {
    engine::GameObject& end = world.CreateObject("StopEnd", &stage);
    const float front = size.z * 0.5f;
    engine::GameObject& bar = world.CreateObject("StopBar", &end);
    // Inside the front line, a little above it so the two never fight over the same pixels.
    bar.transform.SetLocalPosition({0.0f, kPaintHeight + 0.005f, front - kStopBarDepth * 0.5f});
    AddMeshRenderer(bar, engine::MeshShape::Box, {size.x, kLineThickness, kStopBarDepth}, kStopBar,
                    engine::MaterialKind::Glow);
    for (const float side : {-1.0f, 1.0f}) {
        engine::GameObject& post = world.CreateObject("StopPost", &end);
        post.transform.SetLocalPosition({side * (size.x * 0.5f + kPostOutside), kPostHeight * 0.5f, front});
        AddMeshRenderer(post, engine::MeshShape::Box, {kPostWidth, kPostHeight, kPostWidth}, kPostRed);
        engine::GameObject& band = world.CreateObject("Band", &post);
        band.transform.SetLocalPosition({0.0f, kPostHeight * 0.5f - 0.25f, 0.0f});
        AddMeshRenderer(band, engine::MeshShape::Box,
                        glm::vec3(kPostWidth + 0.02f, 0.22f, kPostWidth + 0.02f), kPostBand,
                        engine::MaterialKind::Glow);
    }
}

void StageLooks::LeadIn(engine::World& world, engine::GameObject& stage, const glm::vec3& size, float length,
                        const glm::vec4& color) {
    if (length <= 0.0f) return;
    engine::GameObject& paint = world.CreateObject("LeadIn", &stage);
    const float nearLine = -size.z * 0.5f;
    const auto stripe = [&](glm::vec2 center, float yaw, float stripeLength) {
        engine::GameObject& part = world.CreateObject("Stripe", &paint);
        part.transform.SetLocalPosition({center.x, kPaintHeight, center.y});
        part.transform.SetLocalRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
        AddMeshRenderer(part, engine::MeshShape::Box, {kLineWidth, kLineThickness, stripeLength}, color,
                        engine::MaterialKind::Glow);
    };
    stripe({0.0f, nearLine - length * 0.5f}, 0.0f, length);
    const glm::vec2 arm =
        glm::vec2(std::sin(glm::radians(kLeadInArrowAngle)), std::cos(glm::radians(kLeadInArrowAngle))) *
        (kLeadInArrowArm * 0.5f);
    for (float back = kLeadInArrowEvery * 0.5f; back < length; back += kLeadInArrowEvery) {
        const glm::vec2 tip{0.0f, nearLine - back};
        stripe(tip - arm, kLeadInArrowAngle, kLeadInArrowArm);
        stripe(tip + glm::vec2(arm.x, -arm.y), -kLeadInArrowAngle, kLeadInArrowArm);
    }
}

engine::GameObject& StageLooks::Marker(engine::World& world, engine::GameObject& stage, const char* name,
                                       const glm::vec3& size, const glm::vec4& color) {
    engine::GameObject& marker = world.CreateObject(name, &stage);
    // High enough to stay above the chase camera's view while the bus stands in the bay.
    marker.transform.SetLocalPosition({0.0f, size.y + 5.0f, 0.0f});
    marker.transform.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    AddMeshRenderer(marker, engine::MeshShape::Arrow, {1.6f, 0.5f, 2.2f}, color, engine::MaterialKind::Glow);
    return marker;
}

engine::GameObject& StageLooks::BusSpot(engine::World& world, engine::GameObject& stage) {
    engine::GameObject& spot = world.CreateObject("playerPosition", &stage);
    spot.transform.SetLocalPosition({0.0f, kBusRestHeight, 0.0f});
    return spot;
}

engine::GameObject& StageLooks::Camera(engine::World& world, engine::GameObject& stage, const char* name,
                                       const glm::vec3& position, const glm::vec3& target, float depth) {
    engine::GameObject& view = world.CreateObject(name, &stage);
    view.transform.SetLocalPosition(position);
    view.transform.LookAt(stage.transform.TransformPoint(target));
    auto& camera = view.AddComponent<engine::Camera>();
    camera.depth = depth;
    camera.fieldOfView = 55.0f;
    camera.farClipPlane = 600.0f;
    view.SetActive(false);
    return view;
}

void StageLooks::AddVolume(engine::GameObject& stage, const glm::vec3& size) {
    auto& volume = stage.AddComponent<engine::BoxCollider>();
    volume.size = size;
    volume.center = {0.0f, size.y * 0.5f, 0.0f};
    volume.isTrigger = true;
}

void StageLooks::AddApproach(engine::World& world, engine::GameObject& stage, const glm::vec3& size) {
    engine::GameObject& road = world.CreateObject("Approach", &stage);
    road.transform.SetLocalPosition({0.0f, 0.0f, -kApproachLength * 0.5f});
    auto& volume = road.AddComponent<engine::BoxCollider>();
    volume.size = {size.x + 2.0f * kApproachBeside, size.y, size.z + kApproachLength};
    volume.center = {0.0f, size.y * 0.5f, 0.0f};
    volume.isTrigger = true;
    road.AddComponent<BayApproach>().bay = stage.GetComponent<engine::BoxCollider>();
}

}  // namespace trailbus
