#include "scenes/gameplay/StageLooks.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "scenes/gameplay/AddMeshRenderer.h"

#include <glm/gtc/quaternion.hpp>

namespace trailbus {

namespace {

constexpr float kLineWidth = 0.15f;
constexpr float kPaintHeight = 0.03f;  // above the ground, so the paint is never hidden in it

}  // namespace

void StageLooks::PaintBay(engine::World& world, engine::GameObject& stage, const glm::vec3& size,
                          const glm::vec4& floor, const glm::vec4& lines) {
    AddMeshRenderer(stage, engine::MeshShape::Box, {size.x, 0.01f, size.z}, floor, engine::MaterialKind::Flat,
                    {0.0f, kPaintHeight * 0.5f, 0.0f});
    engine::GameObject& paint = world.CreateObject("BayLines", &stage);
    const auto line = [&](glm::vec3 center, glm::vec3 extent) {
        engine::GameObject& stripe = world.CreateObject("Line", &paint);
        stripe.transform.SetLocalPosition(center);
        AddMeshRenderer(stripe, engine::MeshShape::Box, extent, lines);
    };
    const float x = size.x * 0.5f;
    const float z = size.z * 0.5f;
    for (const float side : {-1.0f, 1.0f}) {
        line({side * x, kPaintHeight, 0.0f}, {kLineWidth, 0.02f, size.z + kLineWidth});
        line({0.0f, kPaintHeight, side * z}, {size.x + kLineWidth, 0.02f, kLineWidth});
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

}  // namespace trailbus
