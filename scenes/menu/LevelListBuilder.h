#pragma once

#include <cstddef>

namespace engine {
class GameObject;
}

namespace trailbus {

class DogSelectionManager;
class LevelSelecionHandler;
class ManageMainMenu;
class MenuWidgets;

// The level screen: a sideways scrolling list of numbered level items per levelled mode (career,
// then parking), each item leading to the garage, with its badges, stars, lock and glow.
class LevelListBuilder {
public:
    // Item width and the gap after it, and the empty room before the first and after the last item,
    // in reference pixels; with the band the list scrolls into, every item can come to rest in it.
    static constexpr float kItemWidth = 180.0f;
    static constexpr float kItemGap = 20.0f;
    static constexpr float kListPadding = 70.0f;
    static constexpr float kWidestViewport = 1100.0f;

    LevelListBuilder(MenuWidgets& widgets, ManageMainMenu& menu) : widgets_(widgets), menu_(menu) {}

    // Hidden; the handler is on the panel's object.
    engine::GameObject& Build(engine::GameObject& canvas, DogSelectionManager& garage, size_t careerLevels,
                              size_t parkingLevels);

private:
    // One mode's list: a titled node holding the scrolling viewport; returns the list's node and
    // sets `items` to the container of its level items.
    engine::GameObject& BuildList(engine::GameObject& panel, const char* name, const char* title, int mode,
                                  size_t levels, DogSelectionManager& garage, engine::GameObject*& items);
    void BuildItem(engine::GameObject& items, int number, size_t careerLevels, size_t parkingLevels,
                   DogSelectionManager& garage);

    MenuWidgets& widgets_;
    ManageMainMenu& menu_;
    size_t careerLevels_ = 0;
    size_t parkingLevels_ = 0;
};

}  // namespace trailbus
