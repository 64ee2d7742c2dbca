/*
 * Turns a UiLayout and a few values into objects with the matching UI components. Every widget
 * starts in Node, which creates the object under its parent and copies the layout into a
 * RectTransform; the other methods add an Image, a Text or a Button on top. They also settle which
 * widgets catch clicks: pictures and labels are made transparent to them, while panels and button
 * backgrounds are left at the Image's default.
 */
#include "scenes/ui/UiFactory.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace trailbus {

engine::GameObject& UiFactory::Node(const std::string& name, engine::GameObject& parent,
                                    const UiLayout& layout) {
    engine::GameObject& node = world_.CreateObject(name, &parent);
    auto& rect = node.AddComponent<engine::RectTransform>();
    // Equal anchors, as At gives, make sizeDelta the widget's own size. Fill spreads the anchors
    // from 0 to 1, where a sizeDelta of 0 means exactly the parent's size.
    rect.anchorMin = layout.anchorMin;
    rect.anchorMax = layout.anchorMax;
    rect.pivot = layout.pivot;
    rect.anchoredPosition = layout.position;
    rect.sizeDelta = layout.size;
    return node;
}

engine::GameObject& UiFactory::Panel(const std::string& name, engine::GameObject& parent,
                                     const UiLayout& layout, glm::vec4 color) {
    engine::GameObject& panel = Node(name, parent, layout);
    panel.AddComponent<engine::Image>().color = color;
    return panel;
}

engine::Image& UiFactory::Picture(const std::string& name, engine::GameObject& parent, const UiLayout& layout,
                                  const std::string& sprite, glm::vec4 color) {
    auto& image = Node(name, parent, layout).AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    // Lets a press on an icon reach the button or panel it decorates.
    image.raycastTarget = false;
    return image;
}

engine::Text& UiFactory::Label(const std::string& name, engine::GameObject& parent, const UiLayout& layout,
                               const std::string& text, float fontSize) {
    auto& label = Node(name, parent, layout).AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = engine::TextAlignment::MiddleCenter;
    // Without this a button's own caption would take the presses meant for the button.
    label.raycastTarget = false;
    return label;
}

engine::Button& UiFactory::Button(const std::string& name, engine::GameObject& parent, const UiLayout& layout,
                                  const std::string& caption) {
    engine::GameObject& node = Node(name, parent, layout);
    auto& background = node.AddComponent<engine::Image>();
    background.color = {0.15f, 0.45f, 0.85f, 1.0f};
    auto& button = node.AddComponent<engine::Button>();
    // Ties the button to the Image on the same object, which callers may recolour afterwards.
    button.targetGraphic = background;
    // An empty caption makes no child at all, so a caller that places its own labels finds no
    // "Text" object here.
    if (!caption.empty()) Label("Text", node, UiLayout::Fill(), caption, 24.0f);
    return button;
}

}  // namespace trailbus
