/*
 * Builds the parking guide's small widget tree and wires it to the ParkingGuide component. The
 * component sits on a full-size node that stays active, and the card with the picture and the hint
 * hangs below it. Only the card is switched off, so the guide can show it later through its `plan`
 * reference.
 */
#include "scenes/gameplay/ParkingGuideBuilder.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VectorImage.h"
#include "game/ui/ParkingGuide.h"
#include "scenes/ui/UiFactory.h"

namespace trailbus {

namespace {

// Left of the gauge (140 px, 40 px in from the right edge, its middle 60 px above the screen's),
// clear of the buttons below it.
constexpr glm::vec2 kRightMiddle{1.0f, 0.5f};
// The gauge takes up 40 + 140 = 180 px from the right edge, so 196 leaves a gap of 16 px.
constexpr glm::vec2 kCardOffset{-196.0f, -60.0f};
constexpr glm::vec2 kCardSize{150.0f, 300.0f};
constexpr glm::vec2 kPictureSize{134.0f, 232.0f};
constexpr glm::vec2 kHintSize{146.0f, 56.0f};

}  // namespace

ParkingGuide& ParkingGuideBuilder::Build(UiFactory& widgets, engine::GameObject& layer) {
    engine::GameObject& node = widgets.Node("parkingGuide", layer, UiLayout::Fill());
    auto& guide = node.AddComponent<ParkingGuide>();
    engine::GameObject& plan = widgets
                                   .Picture("plan", node, UiLayout::At(kRightMiddle, kCardOffset, kCardSize),
                                            "", {0.0f, 0.0f, 0.0f, 0.55f})
                                   .gameObject();
    engine::GameObject& picture =
        widgets.Node("picture", plan, UiLayout::At({0.5f, 0.0f}, {0.0f, 8.0f}, kPictureSize));
    auto& vectors = picture.AddComponent<engine::VectorImage>();
    // The drawing is for looking at only and must not catch presses.
    vectors.raycastTarget = false;
    engine::Text& hint =
        widgets.Label("hint", plan, UiLayout::At({0.5f, 1.0f}, {0.0f, -6.0f}, kHintSize), "", 22.0f);
    plan.SetActive(false);
    guide.plan = plan;
    guide.picture = vectors;
    guide.hint = hint;
    return guide;
}

}  // namespace trailbus
