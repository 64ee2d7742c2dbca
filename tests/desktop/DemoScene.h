#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class World;
}

namespace desktop_testing {

// A small scene for trying the desktop backend without the game: grass, a road, mud and water, a
// bus on its wheels, cones, a gate, a pump, trees, rocks, a person, and a HUD with a panel, a
// title, a gauge, a steering wheel and a button whose click changes the title.
class DemoScene {
public:
    static constexpr glm::vec4 kPanelColor{0.86f, 0.22f, 0.52f, 1.0f};
    static constexpr glm::vec2 kPanelTopLeft{24.0f, 24.0f};  // reference pixels
    static constexpr glm::vec2 kPanelSize{380.0f, 110.0f};
    static constexpr glm::vec2 kButtonCenter{1140.0f, 640.0f};
    static constexpr glm::vec2 kButtonSize{220.0f, 96.0f};
    static constexpr const char* kTitle = "Trailbus";
    static constexpr const char* kPressedTitle = "Pressed!";

    static void Build(engine::World& world);
};

}  // namespace desktop_testing
