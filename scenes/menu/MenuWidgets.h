#pragma once

#include "scenes/ui/UiFactory.h"

#include <glm/vec4.hpp>

#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace trailbus {

// The pieces the menu screens share, made with the UI factory: coin badges, titles, modal dialogs
// and coloured buttons.
class MenuWidgets {
public:
    explicit MenuWidgets(UiFactory& widgets) : widgets_(widgets) {}

    UiFactory& factory() { return widgets_; }

    // The coin balance in the top right corner of `panel`; returns its text.
    engine::Text& CoinBadge(engine::GameObject& panel);
    // A screen title in the top left corner.
    engine::Text& Title(engine::GameObject& panel, const std::string& text);
    // A hidden modal dialog: a shade over the whole screen that catches every click, and a card of
    // `size` in its middle with a title. While it is shown, app-open adverts wait. Returns the
    // shade, which is the dialog's object.
    engine::GameObject& Dialog(const std::string& name, engine::GameObject& canvas, const std::string& title,
                               glm::vec2 size);
    // The card of a dialog made by Dialog.
    static engine::GameObject& CardOf(engine::GameObject& dialog);
    engine::Button& Button(const std::string& name, engine::GameObject& parent, const UiLayout& layout,
                           const std::string& caption, glm::vec4 color);

private:
    UiFactory& widgets_;
};

}  // namespace trailbus
