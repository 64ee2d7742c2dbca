#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {

// The painted bays, markers and stage cameras the bus stops, parking zones and fuel stations share.
// Stage objects stand on the ground at the bay's centre, facing the way the bus stands in it.
class StageLooks {
public:
    // Where the bus's origin rests above the ground on its wheels, metres.
    static constexpr float kBusRestHeight = 0.34f;

    // The bay's tinted floor, drawn by the stage object's own renderer (hidden once the bus parks),
    // and its painted lines around it.
    static void PaintBay(engine::World& world, engine::GameObject& stage, const glm::vec3& size,
                         const glm::vec4& floor, const glm::vec4& lines);
    // Where the bus's nose stops: a white bar painted inside the bay's front line and a striped post
    // beside each end of it, seen past the bus from the chase camera.
    static void StopEnd(engine::World& world, engine::GameObject& stage, const glm::vec3& size);
    // Paint on the road before the bay, `length` metres back from its near line: a line along the
    // bay's centre with arrows on it pointing in, so that a driver sees from afar where to bring
    // the bus's middle. Nothing for a length of 0.
    static void LeadIn(engine::World& world, engine::GameObject& stage, const glm::vec3& size, float length,
                       const glm::vec4& color);
    // A glowing arrow pointing down at the bay from above.
    static engine::GameObject& Marker(engine::World& world, engine::GameObject& stage, const char* name,
                                      const glm::vec3& size, const glm::vec4& color);
    // The spot the bus is put on: the bay's centre, at the bus's resting height.
    static engine::GameObject& BusSpot(engine::World& world, engine::GameObject& stage);
    // A hidden camera at `position` (stage space) looking at `target` (stage space); `depth` orders it
    // against the driving camera (0).
    static engine::GameObject& Camera(engine::World& world, engine::GameObject& stage, const char* name,
                                      const glm::vec3& position, const glm::vec3& target, float depth);
    // The stage's trigger volume: the bay's box, standing on the ground.
    static void AddVolume(engine::GameObject& stage, const glm::vec3& size);
    // A trigger volume round the bay and on the road behind it (the way the bus comes in), where the
    // HUD's parking guide already shows the bay; after AddVolume.
    static void AddApproach(engine::World& world, engine::GameObject& stage, const glm::vec3& size);
};

}  // namespace trailbus
