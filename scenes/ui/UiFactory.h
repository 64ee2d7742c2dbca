#pragma once

#include "scenes/ui/UiLayout.h"

#include <glm/vec4.hpp>

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine

namespace trailbus {

// Makes the widgets of a canvas: each is a new object under `parent` with a RectTransform.
class UiFactory {
public:
    explicit UiFactory(engine::World& world) : world_(world) {}

    // A plain node that only groups and places others.
    engine::GameObject& Node(const std::string& name, engine::GameObject& parent, const UiLayout& layout);
    // A node with a backdrop that catches clicks, so nothing below it is pressed.
    engine::GameObject& Panel(const std::string& name, engine::GameObject& parent, const UiLayout& layout,
                              glm::vec4 color = {0.0f, 0.0f, 0.0f, 0.75f});
    engine::Image& Picture(const std::string& name, engine::GameObject& parent, const UiLayout& layout,
                           const std::string& sprite, glm::vec4 color = glm::vec4(1.0f));
    engine::Text& Label(const std::string& name, engine::GameObject& parent, const UiLayout& layout,
                        const std::string& text, float fontSize = 28.0f);
    // A button with its caption as a child Text named "Text".
    engine::Button& Button(const std::string& name, engine::GameObject& parent, const UiLayout& layout,
                           const std::string& caption);

private:
    engine::World& world_;
};

}  // namespace trailbus
