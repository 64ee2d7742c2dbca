#pragma once

#include "engine/core/SceneManager.h"

namespace engine {
class World;
}

namespace trailbus {

// The first scene "Splash" (build index 0): the start-up settings, the sound manager that then
// survives the run, and the title over a loading bar that hands over to "MenuScene" when full.
class SplashScene {
public:
    static void Build(engine::World& world);
};

}  // namespace trailbus
