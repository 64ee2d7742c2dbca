/*
 * Builds the garage screen around one DogSelectionManager, which receives the bus models, their
 * prices and figures, and the widgets it shows, hides or fills. BuildPanel creates that manager
 * and keeps it in garage_, then calls the helpers for the bars and the action buttons.
 * BuildOverlays adds the dialogs and the loading screen to the canvas and uses the same manager,
 * so it must run after BuildPanel. The lists given to the manager are matched by position, for
 * buses as well as for bars.
 */
#include "scenes/menu/GarageScreenBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/DogSelectionManager.h"
#include "game/menu/FilledLoading.h"
#include "game/menu/ManageMainMenu.h"
#include "game/menu/filled.h"
#include "game/state/GuardedIndex.h"
#include "game/state/PrefsManager.h"
#include "game/state/RewardedAdPanel.h"
#include "game/ui/LoadingScreenLoader.h"
#include "scenes/menu/MenuBinding.h"
#include "scenes/menu/MenuLook.h"
#include "scenes/menu/MenuWidgets.h"
#include "scenes/ui/ButtonBinding.h"

namespace trailbus {

namespace {

// Each number is the argument its button passes to RewardedAdPanel::RewardedAd, and the only thing
// that tells the panel which button was pressed. It must agree with what the panel expects.
constexpr int kCoinsAdType = 10;
constexpr int kTryBusAdType = 17;
constexpr int kUnlockBusAdType = 18;
constexpr glm::vec4 kButtonBlue{0.15f, 0.45f, 0.85f, 1.0f};
constexpr glm::vec2 kActionSize{270.0f, 92.0f};

// What each bar of the garage shows, in order; its value is read from the bus's garage figures.
struct BarKind {
    const char* caption;
    // A pointer to a member of GarageStats, so one loop can read a different figure for each bar.
    // Adding a bar means adding a row to kBars, and both the values and the widgets follow.
    int GarageStats::*figure;
};
constexpr BarKind kBars[] = {
    {"SPEED", &GarageStats::speed},
    {"ACCELERATION", &GarageStats::acceleration},
    {"HANDLING", &GarageStats::handling},
    {"BRAKE", &GarageStats::brake},
};

// Returns the object it has just hidden, so that hiding and handing over fit in one expression.
engine::GameObject& Hidden(engine::GameObject& object) {
    object.SetActive(false);
    return object;
}

// A slot in the row of buttons at the bottom right, measured from the right edge. Slots at 40 and
// 330 leave 20 between buttons that are 270 wide.
UiLayout Action(float fromRight) {
    return UiLayout::At({1.0f, 1.0f}, {-fromRight, -36.0f}, kActionSize);
}

}  // namespace

// Sets garage_ and the caller's pointer to the same new manager. The main menu and level selection
// panels are read from menu_ here, so they must have been stored there before this call.
engine::GameObject& GarageScreenBuilder::BuildPanel(engine::GameObject& canvas, const GarageSet& set,
                                                    const std::vector<BusDefinition>& buses,
                                                    DogSelectionManager*& garage) {
    UiFactory& widgets = widgets_.factory();
    engine::GameObject& panel = widgets.Node("CarSelectionPanel", canvas, UiLayout::Fill());
    garage_ = &panel.AddComponent<DogSelectionManager>();
    garage = garage_;
    widgets_.Title(panel, "GARAGE");
    menu_.coinTexts.push_back(widgets_.CoinBadge(panel));
    engine::Button& back =
        widgets_.Button("BackButton", panel, UiLayout::At({0.0f, 0.0f}, {24.0f, 24.0f}, {110.0f, 64.0f}),
                        "BACK", kButtonBlue);
    BindClick(back, *garage_, &DogSelectionManager::BackFromCarSelection, "BackFromCarSelection");

    garage_->Env = set.environment;
    garage_->carPos = set.carPos;
    // Models come from the set and prices, advert counts and figures from the definitions, so both
    // lists must name the buses in the same order. Bus i is index i in all four of the manager's
    // lists.
    for (engine::GameObject* model : set.buses) garage_->selectionPlayers.push_back(model);
    for (const BusDefinition& bus : buses) {
        garage_->Prices.push_back(bus.price);
        garage_->CountUnlock.push_back(bus.advertsToUnlock);
        Specification values;
        // Reads the four figures in the order of kBars, so value 0 is speed and value 3 is brake.
        // BuildBars adds its bars in that order too.
        for (const BarKind& bar : kBars) values.Values.push_back(bus.stats.*bar.figure);
        garage_->SpecificationValue.push_back(std::move(values));
    }
    // Behind the main menu stands the bus the garage opens on.
    if (!set.buses.empty()) {
        // The saved choice passes through GuardedIndex with the number of models before it is used
        // as a subscript. The check for an empty list comes first, since no index would be valid
        // then. The set's carPos must exist whenever there are models.
        engine::GameObject& opening =
            *set.buses[GuardedIndex(PrefsManager::GetLastJeepUnlock(), set.buses.size())];
        opening.transform.SetPositionAndRotation(set.carPos->transform.position(),
                                                 set.carPos->transform.rotation());
        opening.SetActive(true);
        // currentPlayer is static, so it belongs to the class and not to this garage; building
        // another garage with buses replaces it.
        DogSelectionManager::currentPlayer = opening;
    }
    garage_->menuCanvas = menu_.MainMenuPanel;
    garage_->dogSelectionCanvas = panel;
    garage_->levelSelectionCanvas = menu_.LevelSelectionPanel;

    BuildBars(panel);
    BuildActions(panel);
    // The panel is hidden once everything on it has been built and wired; the bus placed above
    // stays visible because it is not part of the panel.
    return Hidden(panel);
}

void GarageScreenBuilder::BuildBars(engine::GameObject& panel) {
    UiFactory& widgets = widgets_.factory();
    engine::GameObject& card =
        widgets.Panel("Specifications", panel, UiLayout::At({0.0f, 0.0f}, {40.0f, 140.0f}, {400.0f, 330.0f}),
                      MenuLook::kCard);
    for (size_t i = 0; i < std::size(kBars); ++i) {
        // Bars are 74 apart, starting at 30. The fourth caption is at 252 and its bar ends at 306,
        // inside the 330 high card; a fifth would need a taller one.
        const float y = 30.0f + 74.0f * static_cast<float>(i);
        widgets
            .Label("Caption", card, UiLayout::At({0.0f, 0.0f}, {24.0f, y}, {260.0f, 30.0f}), kBars[i].caption,
                   22.0f)
            .alignment = engine::TextAlignment::MiddleLeft;
        engine::GameObject& bar =
            widgets.Panel(kBars[i].caption, card,
                          UiLayout::At({0.0f, 0.0f}, {24.0f, y + 32.0f}, {290.0f, 22.0f}), MenuLook::kTrack);
        bar.GetComponent<engine::Image>()->raycastTarget = false;
        // The bar's first child is its fill.
        engine::Image& fill = widgets.Picture("Fill", bar, UiLayout::Fill(), "", MenuLook::kSunshine);
        fill.fillMethod = engine::FillMethod::Horizontal;
        // Empty until a value is given to the bar, so the full width does not show first.
        fill.SetFillAmount(0.0f);
        auto& eased = bar.AddComponent<filled>();
        // The number is placed on the card, to the right of the bar, which leaves the fill as the
        // bar's first child.
        eased.value = widgets.Label(
            "Value", card, UiLayout::At({0.0f, 0.0f}, {326.0f, y + 27.0f}, {60.0f, 32.0f}), "", 24.0f);
        garage_->sp_bar.push_back(eased);
    }
}

void GarageScreenBuilder::BuildActions(engine::GameObject& panel) {
    UiFactory& widgets = widgets_.factory();
    BindClick(widgets_.Button("backBtn", panel, UiLayout::At({0.0f, 0.5f}, {470.0f, 40.0f}, {84.0f, 110.0f}),
                              "<", kButtonBlue),
              *garage_, &DogSelectionManager::OnBackPressed, "OnBackPressed");
    // Looks up by name the button created just above, so the two strings must stay the same.
    garage_->backBtn = panel.Find("backBtn");
    BindClick(widgets_.Button("nextBtn", panel, UiLayout::At({1.0f, 0.5f}, {-40.0f, 40.0f}, {84.0f, 110.0f}),
                              ">", kButtonBlue),
              *garage_, &DogSelectionManager::OnNextPressed, "OnNextPressed");
    garage_->nextBtn = panel.Find("nextBtn");

    // Play and Buy take the same slot, as do the try and unlock buttons further down. The manager
    // holds each one's object and has to show no more than one of a pair.
    engine::Button& play = widgets_.Button("Play", panel, Action(40.0f), "PLAY", MenuLook::kGo);
    BindClick(play, *garage_, &DogSelectionManager::Ps_PlayEvent, "Ps_PlayEvent");
    garage_->Play = play.gameObject();
    engine::Button& buy = widgets_.Button("unlockPlayerButton", panel, Action(40.0f), "BUY", MenuLook::kGo);
    BindClick(buy, *garage_, &DogSelectionManager::UnlockSelectedDog, "UnlockSelectedDog");
    garage_->unlockPlayerButton = buy.gameObject();

    // Sits 12 above the Buy slot: the buttons reach 128 up from the bottom edge and this panel
    // begins at 140.
    engine::GameObject& price = widgets.Panel(
        "PricePanel", panel, UiLayout::At({1.0f, 1.0f}, {-40.0f, -140.0f}, {270.0f, 56.0f}), MenuLook::kCard);
    widgets.Picture("CoinIcon", price, UiLayout::At({0.0f, 0.5f}, {12.0f, 0.0f}, {40.0f, 40.0f}), "coin");
    engine::Text& priceText = widgets.Label(
        "PriceText", price, UiLayout::At({1.0f, 0.5f}, {-16.0f, 0.0f}, {190.0f, 46.0f}), "0", 32.0f);
    priceText.alignment = engine::TextAlignment::MiddleRight;
    priceText.color = MenuLook::kSunshine;
    garage_->PriceText = priceText;

    engine::Button& once =
        widgets_.Button("tryButton", panel, Action(330.0f), "TRY ONCE: AD", MenuLook::kAdvert);
    ClickFirst(once);
    BindClick(once, adverts_, &RewardedAdPanel::RewardedAd, kTryBusAdType, "RewardedAd");
    garage_->tryButton = once.gameObject();

    // The first text below the button is the count of adverts watched.
    engine::Button& unlock = widgets_.Button("UnlockButton", panel, Action(330.0f), "", MenuLook::kAdvert);
    // This label has to be created before the caption, or the caption would come first among the
    // two.
    widgets.Label("AdsCount", unlock.gameObject(), UiLayout::At({0.5f, 1.0f}, {0.0f, -8.0f}, {250.0f, 36.0f}),
                  "0 / 0", 26.0f);
    widgets.Label("Caption", unlock.gameObject(), UiLayout::At({0.5f, 0.0f}, {0.0f, 10.0f}, {250.0f, 36.0f}),
                  "UNLOCK: WATCH ADS", 22.0f);
    ClickFirst(unlock);
    BindClick(unlock, adverts_, &RewardedAdPanel::RewardedAd, kUnlockBusAdType, "RewardedAd");
    garage_->UnlockButton = unlock.gameObject();
}

// Uses garage_ without a check, so BuildPanel must have run. These objects hang on the canvas and
// not on the garage panel, so hiding that panel does not hide them.
void GarageScreenBuilder::BuildOverlays(engine::GameObject& canvas) {
    UiFactory& widgets = widgets_.factory();
    engine::GameObject& noCash = widgets_.Dialog("notCash", canvas, "NOT ENOUGH COINS", {700.0f, 380.0f});
    engine::GameObject& card = MenuWidgets::CardOf(noCash);
    widgets.Label("Body", card, UiLayout::At({0.5f, 0.5f}, {0.0f, -20.0f}, {620.0f, 100.0f}),
                  "Watch an advert to get 500 coins.", 28.0f);
    engine::Button& earn =
        widgets_.Button("WatchAdButton", card, UiLayout::At({0.5f, 1.0f}, {140.0f, -36.0f}, {260.0f, 70.0f}),
                        "+500: WATCH AD", MenuLook::kAdvert);
    ClickFirst(earn);
    // The 500 in the texts is only wording. The click passes nothing but the advert type, so the
    // amount paid is decided elsewhere and must be kept equal to it.
    BindClick(earn, adverts_, &RewardedAdPanel::RewardedAd, kCoinsAdType, "RewardedAd");
    engine::Button& close =
        widgets_.Button("CloseButton", card, UiLayout::At({0.5f, 1.0f}, {-140.0f, -36.0f}, {220.0f, 70.0f}),
                        "CLOSE", kButtonBlue);
    ClickFirst(close);
    BindClick(close, *garage_, &DogSelectionManager::OffNoCash, "OffNoCash");
    garage_->notCash = noCash;

    // A message that does not stop play: nothing below it is blocked while it shows. It stands over
    // the bus, beside the bus's bars card rather than over it.
    engine::GameObject& message =
        widgets.Panel("successPannel", canvas, UiLayout::At({0.5f, 0.0f}, {165.0f, 110.0f}, {660.0f, 80.0f}),
                      MenuLook::kCard);
    message.GetComponent<engine::Image>()->raycastTarget = false;
    widgets.Label("Text", message, UiLayout::Fill(), "", 30.0f).color = MenuLook::kSunshine;
    garage_->successPannel = Hidden(message);

    // Covers the whole canvas. The fill starts at zero, and FilledLoading sits on the bar that
    // holds it.
    engine::GameObject& loading = widgets.Panel("LOADING", canvas, UiLayout::Fill(), MenuLook::kNight);
    widgets.Label("LoadingText", loading, UiLayout::At({0.5f, 0.5f}, {0.0f, -40.0f}, {600.0f, 80.0f}),
                  "LOADING...", 52.0f);
    engine::GameObject& bar = widgets.Panel(
        "LoadingBar", loading, UiLayout::At({0.5f, 0.5f}, {0.0f, 50.0f}, {600.0f, 20.0f}), MenuLook::kTrack);
    engine::Image& fill = widgets.Picture("Fill", bar, UiLayout::Fill(), "", MenuLook::kSunshine);
    fill.fillMethod = engine::FillMethod::Horizontal;
    fill.SetFillAmount(0.0f);
    bar.AddComponent<FilledLoading>();
    auto& loader = loading.AddComponent<LoadingScreenLoader>();
    // The loader lives on the very overlay it refers to, so it is inactive along with it. The
    // overlay is hidden last, after its parts are in place.
    loader.loadingOverlay = loading;
    garage_->LOADING = Hidden(loading);
}

}  // namespace trailbus
