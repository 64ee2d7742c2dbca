#pragma once

namespace engine {
class World;
}

namespace trailbus {

class GameObjectsContainer;

// The weather of "GamePlay", registered in the container: rain hung under the driving camera with
// its sound, the thunder's sound, the cloudy sky dome and the sky camera that draws it behind the
// scene, the lightning camera with the thunderstorm effect under the sky camera, the sun's flash
// patterns, and the weather and lightning controllers. Needs the shared scenery and the cameras.
class WeatherBuilder {
public:
    // Layers drawn by the sky and the lightning cameras alone.
    static constexpr int kSkyLayer = 8;
    static constexpr int kLightningLayer = 9;

    static void Build(engine::World& world, GameObjectsContainer& container);
};

}  // namespace trailbus
