#pragma once

namespace engine {
class GameObject;
}

namespace trailbus {

class UiFactory;

// The five-star rating panel over the level complete panel, which decides when it opens: once ever
// at level 1 and every time at level 25. A shade over the whole screen keeps the complete panel
// from being pressed while the rating panel is up. The panel also starts the store's own review.
class RatingPanelBuilder {
public:
    // `completePanel` carries the component that opens the panel; the hidden panel goes on `canvas`,
    // which must be drawn over the complete panel.
    static void Build(UiFactory& widgets, engine::GameObject& canvas, engine::GameObject& completePanel);
};

}  // namespace trailbus
