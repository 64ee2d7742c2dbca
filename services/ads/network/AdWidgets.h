#pragma once

#include "engine/ui/Text.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace engine {
class GameObject;
class Image;
class World;
}  // namespace engine

namespace trailbus {

// The few widgets the simulated networks draw their adverts with, each a new object under `parent`.
// `anchor` is both the point of the parent and the point of the widget that meet (fractions, y down).
class AdWidgets {
public:
    explicit AdWidgets(engine::World& world) : world_(world) {}

    // A node covering the whole of its parent.
    engine::GameObject& Fill(const std::string& name, engine::GameObject& parent);
    engine::GameObject& Node(const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                             glm::vec2 offset, glm::vec2 size);
    // A filled box; it catches clicks when `blocksClicks`, so nothing below it is pressed.
    engine::Image& Box(const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                       glm::vec2 offset, glm::vec2 size, glm::vec4 color, bool blocksClicks = false);
    engine::Text& Label(const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                        glm::vec2 offset, glm::vec2 size, const std::string& text, float fontSize,
                        engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);

private:
    engine::World& world_;
};

}  // namespace trailbus
