#include "scenes/gameplay/ParkingGuideBuilder.h"

#include "engine/ui/Text.h"
#include "engine/ui/VectorImage.h"
#include "game/ui/ParkingGuide.h"
#include "scenes/ui/UiFactory.h"

namespace trailbus {

namespace {

// Left of the gauge (140 px, 40 px in from the right edge, its middle 60 px above the screen's).
constexpr glm::vec2 kRightMiddle{1.0f, 0.5f};
constexpr glm::vec2 kCardOffset{-196.0f, -60.0f};
constexpr glm::vec2 kCardSize{124.0f, 250.0f};
constexpr float kCardInset = 8.0f;

}  // namespace

ParkingGuide& ParkingGuideBuilder::Build(UiFactory& widgets, engine::GameObject& layer) {
    engine::GameObject& node = widgets.Node("parkingGuide", layer, UiLayout::Fill());
    auto& guide = node.AddComponent<ParkingGuide>();
    engine::GameObject& plan = widgets.Node("plan", node, UiLayout::Fill());
    widgets.Picture("Card", plan, UiLayout::At(kRightMiddle, kCardOffset, kCardSize), "",
                    {0.0f, 0.0f, 0.0f, 0.5f});
    engine::GameObject& picture = widgets.Node("picture", plan,
                                               UiLayout::At(kRightMiddle, kCardOffset - glm::vec2(kCardInset),
                                                            kCardSize - glm::vec2(2.0f * kCardInset)));
    auto& vectors = picture.AddComponent<engine::VectorImage>();
    vectors.raycastTarget = false;
    engine::Text& hint =
        widgets.Label("hint", plan, UiLayout::At(kRightMiddle, {-40.0f, 66.0f}, {150.0f, 64.0f}), "", 24.0f);
    plan.SetActive(false);
    guide.plan = plan;
    guide.picture = vectors;
    guide.hint = hint;
    return guide;
}

}  // namespace trailbus
