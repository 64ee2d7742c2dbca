/*
 * Builds one dialog holding two independent rewards, the week of daily coins and the timed gift,
 * each with its own component, claim button and status text. The builder supplies reward figures
 * and references to labels, leaving most texts empty for the components to fill. The dialog is
 * made first because both halves hang on its card. It is then handed to the main menu's manager
 * and bound to a button as well.
 */
#include "scenes/menu/DailyRewardBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/rewards/DailyRewards.h"
#include "engine/rewards/TimedRewards.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/IntegrationTimedRewards.h"
#include "game/menu/MainMenuManager.h"
#include "scenes/menu/MenuBinding.h"
#include "scenes/menu/MenuLook.h"
#include "scenes/menu/MenuWidgets.h"
#include "scenes/ui/ButtonBinding.h"

#include <fmt/format.h>

namespace trailbus {

namespace {

constexpr glm::vec4 kButtonBlue{0.15f, 0.45f, 0.85f, 1.0f};
constexpr glm::vec2 kCardSize{124.0f, 150.0f};
// The card width of 124 plus a gap of 10. Seven steps make the 938 wide strip, and starting at 5
// leaves the same margin at both ends.
constexpr float kCardStep = 134.0f;

// The coins each day of the week shows; what a claimed day pays is the main menu's.
constexpr int kDayCoins[engine::DailyRewards::kDays] = {1000, 2000, 5000, 10000, 20000, 25000, 30000};

// The timed gift hands out trophy points in turn; they count in the gift's own total only.
const engine::TimedRewards::Reward kGifts[] = {
    {"TROPHY POINTS", 10}, {"TROPHY POINTS", 20}, {"TROPHY POINTS", 50}};

}  // namespace

void DailyRewardBuilder::Build(engine::GameObject& mainMenu, engine::GameObject& canvas) {
    engine::GameObject& dialog = widgets_.Dialog("dailyreward", canvas, "DAILY REWARD", {1020.0f, 620.0f});
    BuildWeek(dialog);
    BuildTimedGift(dialog);
    BindShow(
        widgets_.Button("Close", MenuWidgets::CardOf(dialog),
                        UiLayout::At({1.0f, 1.0f}, {-30.0f, -30.0f}, {190.0f, 64.0f}), "CLOSE", kButtonBlue),
        dialog, false);
    manager_.dailyreward = dialog;

    BindShow(widgets_.Button("DailyRewardButton", mainMenu,
                             UiLayout::At({0.0f, 0.0f}, {40.0f, 320.0f}, {300.0f, 70.0f}), "DAILY REWARD",
                             MenuLook::kGo),
             dialog, true);
}

// Adds one entry per day to the component's four lists: rewards, today, dayTexts and claimed. Day
// i must be at index i in each of them, so a new list has to be filled in this loop too.
void DailyRewardBuilder::BuildWeek(engine::GameObject& dialog) {
    UiFactory& widgets = widgets_.factory();
    engine::GameObject& card = MenuWidgets::CardOf(dialog);
    auto& week = dialog.AddComponent<engine::DailyRewards>();
    engine::GameObject& days = widgets.Node(
        "Days", card, UiLayout::At({0.5f, 0.0f}, {0.0f, 100.0f}, {kCardStep * 7.0f, kCardSize.y}));
    for (int i = 0; i < engine::DailyRewards::kDays; ++i) {
        week.rewards.push_back({"COINS", kDayCoins[i]});
        const UiLayout at =
            UiLayout::At({0.0f, 0.0f}, {5.0f + kCardStep * static_cast<float>(i), 0.0f}, kCardSize);
        UiLayout frameAt = at;
        // Moving the frame back by 6 and widening it by 12 leaves a border of 6 on each side of
        // the card. That is less than the gap of 10, so it never reaches the next day's card. The
        // frame is created ahead of the card, which is meant to cover its middle.
        frameAt.position -= glm::vec2(6.0f);
        frameAt.size += glm::vec2(12.0f);
        engine::GameObject& frame =
            widgets.Panel(fmt::format("Today{}", i + 1), days, frameAt, MenuLook::kMark);
        frame.GetComponent<engine::Image>()->raycastTarget = false;
        frame.SetActive(false);
        week.today.push_back(frame);

        engine::GameObject& dayCard = widgets.Panel(fmt::format("Day{}", i + 1), days, at, MenuLook::kTrack);
        engine::Text& text = widgets.Label(
            "Reward", dayCard, UiLayout::At({0.5f, 0.0f}, {0.0f, 14.0f}, {120.0f, 70.0f}), "", 24.0f);
        week.dayTexts.push_back(text);
        widgets.Picture("CoinIcon", dayCard, UiLayout::At({0.5f, 0.0f}, {0.0f, 88.0f}, {36.0f, 36.0f}),
                        "coin");
        engine::Text& tick = widgets.Label(
            "Claimed", dayCard, UiLayout::At({0.5f, 1.0f}, {0.0f, -4.0f}, {120.0f, 30.0f}), "CLAIMED", 20.0f);
        tick.color = MenuLook::kGo;
        tick.gameObject().SetActive(false);
        week.claimed.push_back(tick.gameObject());
    }
    // The cards end at 250, which leaves this line and the claim button room above the timed gift,
    // whose top is at 390 in the 620 high dialog.
    week.statusText = widgets.Label(
        "Status", card, UiLayout::At({0.5f, 0.0f}, {-150.0f, 282.0f}, {520.0f, 44.0f}), "", 28.0f);
    engine::Button& claim =
        widgets_.Button("ClaimDay", card, UiLayout::At({0.5f, 0.0f}, {250.0f, 270.0f}, {220.0f, 68.0f}),
                        "CLAIM", MenuLook::kGo);
    ClickFirst(claim);
    BindClick(claim, week, &engine::DailyRewards::ClaimPrize, "ClaimPrize");
    // The component gets the button itself besides being the target of its click, so it can also
    // change the button's state.
    week.claimButton = claim;
}

// Builds the lower half on an object of its own, so the gift's components are separate from the
// week's, which sit on the dialog. It stops at 750 across, clear of the Close button that starts
// at 800.
void DailyRewardBuilder::BuildTimedGift(engine::GameObject& dialog) {
    UiFactory& widgets = widgets_.factory();
    engine::GameObject& gift =
        widgets.Panel("TimedGift", MenuWidgets::CardOf(dialog),
                      UiLayout::At({0.0f, 1.0f}, {30.0f, -30.0f}, {720.0f, 200.0f}), MenuLook::kTrack);
    auto& rewards = gift.AddComponent<engine::TimedRewards>();
    gift.AddComponent<IntegrationTimedRewards>();
    rewards.rewards.assign(std::begin(kGifts), std::end(kGifts));
    // The four hours are plain text here and no wait is passed to TimedRewards, so a change to the
    // wait has to be made in both places.
    engine::Text& heading =
        widgets.Label("Heading", gift, UiLayout::At({0.0f, 0.0f}, {20.0f, 14.0f}, {460.0f, 44.0f}),
                      "FREE GIFT EVERY 4 HOURS", 28.0f);
    heading.alignment = engine::TextAlignment::MiddleLeft;
    heading.color = MenuLook::kSunshine;
    // Makes one left-aligned line at height y. The return type has to be spelled out: without it
    // the lambda would return a copy of the label, and the component would not refer to the one on
    // screen.
    const auto line = [&](const char* name, float y) -> engine::Text& {
        engine::Text& text =
            widgets.Label(name, gift, UiLayout::At({0.0f, 0.0f}, {20.0f, y}, {460.0f, 40.0f}), "", 26.0f);
        text.alignment = engine::TextAlignment::MiddleLeft;
        return text;
    };
    rewards.rewardText = line("Reward", 62.0f);
    rewards.statusText = line("Status", 104.0f);
    rewards.collectedText = line("Collected", 146.0f);
    engine::Button& open =
        widgets_.Button("ClaimGift", gift, UiLayout::At({1.0f, 0.5f}, {-20.0f, 0.0f}, {200.0f, 68.0f}),
                        "OPEN GIFT", MenuLook::kGo);
    ClickFirst(open);
    BindClick(open, rewards, &engine::TimedRewards::ClaimPrize, "ClaimPrize");
    rewards.claimButton = open;
}

}  // namespace trailbus
