/*
 * Builds the star rating panel as a hidden shade on the canvas and hooks it to a RateUsManager
 * added to the complete panel. The shade holds a card with the title, five stars, a pointing hand
 * and two buttons. Taps on the stars and on \"NOT NOW\" go to the RateUsHandler, and the store
 * button goes to ReviewManger. The handler in turn knows the manager, the lit stars and the hand.
 */
#include "scenes/gameplay/RatingPanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/RateUsHandler.h"
#include "game/menu/RateUsManager.h"
#include "game/menu/ReviewManger.h"
#include "scenes/ui/ButtonBinding.h"
#include "scenes/ui/UiFactory.h"
#include "services/ads/RectBannerManager.h"

#include <fmt/format.h>

namespace trailbus {

namespace {

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec4 kUnlitStar{0.3f, 0.33f, 0.4f, 1.0f};
constexpr glm::vec4 kLitStar{1.0f, 0.76f, 0.16f, 1.0f};
constexpr glm::vec2 kStarSize{96.0f, 96.0f};
constexpr float kStarStep = 112.0f;
// How far the card reaches past each edge of the complete panel, so that none of it shows.
constexpr float kCardOverhang = 20.0f;

}  // namespace

void RatingPanelBuilder::Build(UiFactory& widgets, engine::GameObject& canvas,
                               engine::GameObject& completePanel) {
    auto& opener = completePanel.AddComponent<RateUsManager>();
    engine::GameObject& shade =
        widgets.Panel("RateUsPanel", canvas, UiLayout::Fill(), {0.0f, 0.0f, 0.0f, 0.6f});
    // The complete panel's medium rectangle steps aside while the rating panel is up.
    shade.AddComponent<RectBannerManager>().isReverse = true;
    // The card copies this rectangle, so the complete panel must already have its RectTransform
    // with its final place and size.
    const auto* under = completePanel.GetComponent<engine::RectTransform>();
    engine::GameObject& card = widgets.Panel(
        "Card", shade,
        UiLayout::At(kCentre, under->anchoredPosition, under->sizeDelta + glm::vec2(2.0f * kCardOverhang)),
        {0.08f, 0.11f, 0.18f, 1.0f});
    widgets
        .Label("Title", card, UiLayout::At({0.5f, 0.0f}, {0.0f, 28.0f}, {680.0f, 60.0f}),
               "ENJOYING TRAILBUS?", 44.0f)
        .color = kLitStar;
    widgets.Label("Ask", card, UiLayout::At({0.5f, 0.0f}, {0.0f, 92.0f}, {680.0f, 40.0f}),
                  "TAP A STAR TO RATE THE GAME", 26.0f);

    auto& handler = shade.AddComponent<RateUsHandler>();
    handler.rateUsManager = opener;
    for (int i = 0; i < RateUsHandler::kStars; ++i) {
        // Subtracting 2 centres a row of five: the stars stand at -224, -112, 0, 112 and 224.
        // Another star count needs another middle.
        const float x = (static_cast<float>(i) - 2.0f) * kStarStep;
        engine::Image& unlit =
            widgets.Picture(fmt::format("Star{}", i + 1), card, UiLayout::At(kCentre, {x, 10.0f}, kStarSize),
                            "star", kUnlitStar);
        // The unlit star is what receives the tap, for itself and for the lit picture over it.
        unlit.raycastTarget = true;
        auto& button = unlit.gameObject().AddComponent<engine::Button>();
        button.targetGraphic = unlit;
        // The share of the row up to and including this star, so the third star passes 3 / 5 =
        // 0.6. The cast keeps this from being an integer division.
        const float fill = static_cast<float>(i + 1) / RateUsHandler::kStars;
        button.onClick.AddListener(
            [ref = engine::Ref<RateUsHandler>(handler), fill] {
                if (RateUsHandler* live = ref.Get()) live->FillImage(fill);
            },
            "FillImage");
        engine::Image& lit = widgets.Picture("Lit", unlit.gameObject(), UiLayout::Fill(), "star", kLitStar);
        // The lit star covers the unlit one completely and would otherwise take the tap away from
        // its button.
        lit.raycastTarget = false;
        lit.gameObject().SetActive(false);
        // Stored by position from the left, in step with the fill values above.
        handler.AllStars[static_cast<size_t>(i)] = lit.gameObject();
    }
    // The hint points at the row of stars from its left.
    engine::Image& hand = widgets.Picture(
        "Hand", card, UiLayout::At(kCentre, {-2.75f * kStarStep, 10.0f}, {56.0f, 56.0f}), "arrow", kLitStar);
    hand.raycastTarget = false;
    handler.Hand = hand.gameObject();

    auto& review = shade.AddComponent<ReviewManger>();
    BindClick(
        widgets.Button("ReviewInStore", card, UiLayout::At({0.5f, 1.0f}, {-150.0f, -30.0f}, {270.0f, 64.0f}),
                       "REVIEW IN STORE"),
        review, &ReviewManger::DoCall, "DoCall");
    BindClick(widgets.Button("NotNow", card, UiLayout::At({0.5f, 1.0f}, {150.0f, -30.0f}, {270.0f, 64.0f}),
                             "NOT NOW"),
              handler, &RateUsHandler::NotNow, "NotNow");
    // The panel starts closed; the manager on the complete panel gets it below so that it can open
    // it.
    shade.SetActive(false);
    opener.RateUsPanel = shade;
}

}  // namespace trailbus
