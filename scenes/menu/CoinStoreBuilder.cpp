/*
 * Builds the coin store from a small table of offers, one card for each entry. The StoreScript on
 * the dialog receives the figures and the labels to fill in as parallel lists, which must stay in
 * step with the table. A click on a card's button passes the offer's number to the store. The
 * dialog's opening and closing buttons are bound after the cards.
 */
#include "scenes/menu/CoinStoreBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menu/StoreScript.h"
#include "scenes/menu/MenuBinding.h"
#include "scenes/menu/MenuLook.h"
#include "scenes/menu/MenuWidgets.h"
#include "scenes/ui/ButtonBinding.h"

#include <fmt/format.h>

namespace trailbus {

namespace {

constexpr glm::vec4 kButtonBlue{0.15f, 0.45f, 0.85f, 1.0f};
constexpr glm::vec2 kCardSize{260.0f, 300.0f};

// How many adverts an offer asks for and the coins it pays. The table's entries work out at 300,
// 400 and 500 coins an advert.
struct Offer {
    int adverts;
    int coins;
};

// Larger offers pay more for each advert watched.
constexpr Offer kOffers[] = {{1, 300}, {3, 1200}, {5, 2500}};

}  // namespace

void CoinStoreBuilder::Build(engine::GameObject& mainMenu, engine::GameObject& canvas) {
    UiFactory& widgets = widgets_.factory();
    engine::GameObject& dialog = widgets_.Dialog("StorePanel", canvas, "COIN STORE", {920.0f, 540.0f});
    engine::GameObject& card = MenuWidgets::CardOf(dialog);
    auto& store = dialog.AddComponent<StoreScript>();
    constexpr int kCount = static_cast<int>(std::size(kOffers));
    for (int i = 0; i < kCount; ++i) {
        const int number = i + 1;
        // Centres the row of cards on the dialog's card. With three offers and a step of 290, x is
        // -290, 0 and 290; the row is 840 wide and fits the 920 wide dialog, but a fourth card
        // would not.
        const float x = (static_cast<float>(i) - (kCount - 1) * 0.5f) * (kCardSize.x + 30.0f);
        engine::GameObject& offer =
            widgets.Panel(fmt::format("Offer{}", number), card,
                          UiLayout::At({0.5f, 0.5f}, {x, 0.0f}, kCardSize), MenuLook::kTrack);
        // Every pass adds one entry to each of the store's four lists, so offer i sits at index i
        // in all of them. Skipping an entry for one offer would shift the later ones.
        store.numberOfvideo.push_back(kOffers[i].adverts);
        store.reward.push_back(kOffers[i].coins);
        widgets.Picture("CoinIcon", offer, UiLayout::At({0.5f, 0.0f}, {0.0f, 20.0f}, {64.0f, 64.0f}), "coin");
        engine::Text& coins = widgets.Label(
            "rewardText", offer, UiLayout::At({0.5f, 0.0f}, {0.0f, 94.0f}, {240.0f, 56.0f}), "", 44.0f);
        coins.color = MenuLook::kSunshine;
        store.rewardText.push_back(coins);
        widgets.Label(
            "Needs", offer, UiLayout::At({0.5f, 0.0f}, {0.0f, 150.0f}, {240.0f, 36.0f}),
            kOffers[i].adverts == 1 ? "FOR 1 ADVERT" : fmt::format("FOR {} ADVERTS", kOffers[i].adverts),
            24.0f);
        store.watchvideoCount.push_back(
            widgets.Label("watchvideoCount", offer,
                          UiLayout::At({0.5f, 0.0f}, {0.0f, 188.0f}, {240.0f, 36.0f}), "", 28.0f));
        engine::Button& watch =
            widgets_.Button("WatchButton", offer, UiLayout::At({0.5f, 1.0f}, {0.0f, -16.0f}, {220.0f, 60.0f}),
                            "WATCH", MenuLook::kAdvert);
        ClickFirst(watch);
        // The number passed is 1, 2 or 3, one more than the offer's index in the lists.
        BindClick(watch, store, &StoreScript::ShowRewardedAd, number, "ShowRewardedAd");
    }
    // In the card's top corner, as on the other screens: the bottom of the screen is where the
    // "no advert" toast shows after a WATCH that found none.
    BindShow(widgets_.Button("Back", card, UiLayout::At({0.0f, 0.0f}, {24.0f, 24.0f}, {160.0f, 56.0f}),
                             "BACK", kButtonBlue),
             dialog, false);

    BindShow(
        widgets_.Button("StoreButton", mainMenu, UiLayout::At({0.0f, 0.0f}, {40.0f, 410.0f}, {300.0f, 70.0f}),
                        "COIN STORE", MenuLook::kAdvert),
        dialog, true);
}

}  // namespace trailbus
