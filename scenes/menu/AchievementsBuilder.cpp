/*
 * Lays out the achievements button and its dialog, and hands the Achivements component the objects
 * it has to update. A row's index ties everything together: the goal text, the coins, the claim
 * method and the slots in Claim and Tick all use the same position. The button, its badge and the
 * component come first, then the dialog with the balance and the rows, and last the clicks that
 * open and close it.
 */
#include "scenes/menu/AchievementsBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/Achivements.h"
#include "game/menu/ManageMainMenu.h"
#include "scenes/menu/MenuBinding.h"
#include "scenes/menu/MenuLook.h"
#include "scenes/menu/MenuWidgets.h"
#include "scenes/ui/ButtonBinding.h"

#include <fmt/format.h>

namespace trailbus {

namespace {

constexpr glm::vec4 kButtonBlue{0.15f, 0.45f, 0.85f, 1.0f};
constexpr glm::vec4 kBadgeRed{0.86f, 0.2f, 0.18f, 1.0f};
// The distance from one row to the next; a row itself is 8 less, 54, which leaves the gap between
// them.
constexpr float kRowHeight = 62.0f;

// What a player does for each achievement, in the order of the achievements. The bus rows name
// one bus by its place in the garage: owning any two buses is not owning the garage's second.
constexpr const char* kGoals[Achivements::kCount] = {
    "FINISH 4 CAREER LEVELS",  "FINISH 6 CAREER LEVELS",   "OWN THE GARAGE'S 2ND BUS",
    "FINISH 9 CAREER LEVELS",  "OWN THE GARAGE'S 4TH BUS", "FINISH 14 CAREER LEVELS",
    "FINISH 19 CAREER LEVELS",
};

// Pointers to the claim methods, since each achievement has a method of its own. The order must
// follow kGoals: index 2 shows the garage's second bus and calls L3_Claim.
constexpr void (Achivements::*kClaims[Achivements::kCount])() = {
    &Achivements::L1_Claim, &Achivements::L2_Claim, &Achivements::L3_Claim, &Achivements::L4_Claim,
    &Achivements::L5_Claim, &Achivements::L6_Claim, &Achivements::L7_Claim,
};

}  // namespace

void AchievementsBuilder::Build(engine::GameObject& mainMenu, engine::GameObject& canvas) {
    UiFactory& widgets = widgets_.factory();
    engine::Button& open = widgets_.Button("AchievementsButton", mainMenu,
                                           UiLayout::At({0.0f, 0.0f}, {40.0f, 230.0f}, {300.0f, 70.0f}),
                                           "ACHIEVEMENTS", kButtonBlue);
    auto& achievements = open.gameObject().AddComponent<Achivements>();
    engine::GameObject& badge =
        widgets.Panel("AvaliableClaim", open.gameObject(),
                      UiLayout::At({1.0f, 0.0f}, {14.0f, -14.0f}, {44.0f, 44.0f}), kBadgeRed);
    // The badge overlaps the button's corner, so it must let clicks through to the button beneath.
    badge.GetComponent<engine::Image>()->raycastTarget = false;
    widgets.Label("Count", badge, UiLayout::Fill(), "0", 28.0f);
    badge.SetActive(false);
    achievements.AvaliableClaim = badge;

    engine::GameObject& dialog =
        widgets_.Dialog("AchievementsPanel", canvas, "ACHIEVEMENTS", {900.0f, 640.0f});
    engine::GameObject& card = MenuWidgets::CardOf(dialog);
    // The balance follows every coin change while the menu is loaded, as the other badges do.
    engine::Text& coins = widgets_.CoinBadge(card);
    coins.gameObject().name = "TotalAmounts";
    achievements.TotalAmounts = coins;
    // The label is registered twice, with the component above and here with the menu, so both can
    // write to it.
    menu_.coinTexts.push_back(coins);

    for (int i = 0; i < Achivements::kCount; ++i) {
        // Rows start at 100 and step by 62, so the seventh begins at 472 and ends at 526. The Back
        // button's top is at 552 in the 640 high card, so an eighth row would run into it.
        const float y = 100.0f + kRowHeight * static_cast<float>(i);
        engine::GameObject& row =
            widgets.Node(fmt::format("Achievement{}", i + 1), card,
                         UiLayout::At({0.5f, 0.0f}, {0.0f, y}, {840.0f, kRowHeight - 8.0f}));
        widgets.Panel("Back", row, UiLayout::Fill(), MenuLook::kTrack)
            .GetComponent<engine::Image>()
            ->raycastTarget = false;
        engine::Text& goal = widgets.Label(
            "Goal", row, UiLayout::At({0.0f, 0.5f}, {20.0f, 0.0f}, {480.0f, 44.0f}), kGoals[i], 26.0f);
        goal.alignment = engine::TextAlignment::MiddleLeft;
        engine::Text& pays =
            widgets.Label("Coins", row, UiLayout::At({0.0f, 0.5f}, {440.0f, 0.0f}, {140.0f, 44.0f}),
                          std::to_string(Achivements::CoinsOf(i)), 28.0f);
        pays.alignment = engine::TextAlignment::MiddleRight;
        pays.color = MenuLook::kSunshine;
        widgets.Picture("CoinIcon", row, UiLayout::At({0.0f, 0.5f}, {590.0f, 0.0f}, {36.0f, 36.0f}), "coin");

        const UiLayout action = UiLayout::At({1.0f, 0.5f}, {-12.0f, 0.0f}, {150.0f, 46.0f});
        engine::Button& claim = widgets_.Button("Claim", row, action, "CLAIM", MenuLook::kGo);
        BindClick(claim, achievements, kClaims[i], fmt::format("L{}_Claim", i + 1));
        // The claim button and the tick share one rectangle and both start hidden, so at most one
        // of them should be shown at a time. The component gets both objects at index i to switch
        // them.
        claim.gameObject().SetActive(false);
        achievements.Claim[i] = claim.gameObject();
        engine::Text& tick = widgets.Label("Tick", row, action, "CLAIMED", 26.0f);
        tick.color = MenuLook::kGo;
        tick.gameObject().SetActive(false);
        achievements.Tick[i] = tick.gameObject();
    }
    BindShow(widgets_.Button("Back", card, UiLayout::At({0.5f, 1.0f}, {0.0f, -24.0f}, {210.0f, 64.0f}),
                             "BACK", kButtonBlue),
             dialog, false);
    BindShow(open, dialog, true);
}

}  // namespace trailbus
