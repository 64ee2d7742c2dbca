#pragma once

namespace engine {
class GameObject;
}

namespace trailbus {

class MenuWidgets;

// The coin store: a button on the main menu and the dialog it opens, with one card per advert
// offer showing its coins, how many of its adverts were watched and a button that plays one. The
// offers are numbered from 1 on their buttons, their counters and their place in the store's lists.
class CoinStoreBuilder {
public:
    explicit CoinStoreBuilder(MenuWidgets& widgets) : widgets_(widgets) {}

    // The button goes on `mainMenu`, the hidden dialog on `canvas`, over the panels.
    void Build(engine::GameObject& mainMenu, engine::GameObject& canvas);

private:
    MenuWidgets& widgets_;
};

}  // namespace trailbus
