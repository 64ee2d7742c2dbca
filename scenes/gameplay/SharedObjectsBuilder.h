#pragma once

#include <cstdint>

namespace engine {
class World;
}

namespace trailbus {

class GameObjectsContainer;

// Makes the level scene's shared objects and registers each in the container: the scenery, the
// driving, sky and interface cameras with the follow camera, confetti, rain and thunder, the
// weather and lightning objects, the traffic spawner and parent, the passenger templates and the
// coin effect. The bus, its properties and the countdown are registered elsewhere.
class SharedObjectsBuilder {
public:
    static constexpr int kUiLayer = 5;  // the interface's layer: nothing of the 3D scene is on it
    // The layers of the 3D scene, which cutscene cameras draw.
    static constexpr uint32_t kSceneLayers = ~(1u << kUiLayer);

    // `withValley`: the valley's floor, trees and rocks under the level, for a level that lays none.
    static void Build(engine::World& world, GameObjectsContainer& container, bool withValley);

private:
    static void BuildCameras(engine::World& world, GameObjectsContainer& container);
    static void BuildWeather(engine::World& world, GameObjectsContainer& container);
    static void BuildTemplates(engine::World& world, GameObjectsContainer& container);
};

}  // namespace trailbus
