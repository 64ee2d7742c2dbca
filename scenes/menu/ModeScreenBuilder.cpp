/*
 * Builds the screen on which a mode is chosen, driven by a table with one row per card. A first
 * loop makes the cards and, for rows that have a lock text, an overlay that is a button of its
 * own. The clicks are bound after the loop, because the cards do not all call the same object: two
 * go to the level handler and one to the ModeSelection component on the panel. That component also
 * receives the parking and free drive cards. The panel is returned hidden.
 */
#include "scenes/menu/ModeScreenBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/LevelSelecionHandler.h"
#include "game/menu/ManageMainMenu.h"
#include "game/menu/ModeSelection.h"
#include "game/menu/OffAfterLevel.h"
#include "scenes/menu/MenuBinding.h"
#include "scenes/menu/MenuLook.h"
#include "scenes/menu/MenuWidgets.h"
#include "scenes/ui/ButtonBinding.h"

#include <fmt/format.h>

namespace trailbus {

namespace {

constexpr glm::vec2 kCardSize{340.0f, 380.0f};
constexpr float kCardDrop = 30.0f;  // the cards' middle below the screen's
// The hint's lower edge above the screen's, and so below the cards' lower edge.
constexpr float kHintAboveBottom = 60.0f;
// With a reference height of 720 this is 360 - 30 - 190 - 60 = 80. The cards end at y 580 and the
// hint's lower edge lies at 660, which is 60 above the bottom; being 40 high, the hint starts 40
// below the cards.
constexpr float kHintBelowCards =
    engine::Canvas::kReferenceSize.y / 2.0f - kCardDrop - kCardSize.y / 2.0f - kHintAboveBottom;

// Indexes 0, 1 and 2 give x offsets of -380, 0 and 380, which leaves a gap of 40 between cards 340
// wide.
UiLayout CardAt(int index) {
    return UiLayout::At({0.5f, 0.5f}, {(static_cast<float>(index) - 1.0f) * 380.0f, kCardDrop}, kCardSize);
}

}  // namespace

engine::GameObject& ModeScreenBuilder::Build(engine::GameObject& canvas, LevelSelecionHandler& levels,
                                             RewardedAdPanel& adverts, size_t careerLevels,
                                             size_t parkingLevels) {
    UiFactory& widgets = widgets_.factory();
    engine::GameObject& panel =
        widgets.Panel("ModeSelectionPanel", canvas, UiLayout::Fill(), MenuLook::kNight);
    auto& modes = panel.AddComponent<ModeSelection>();
    modes.rewardedAdPanel = adverts;
    widgets_.Title(panel, "CHOOSE A MODE");
    // The badge's text joins the menu's list of coin texts, since nothing here updates its initial
    // "0".
    menu_.coinTexts.push_back(widgets_.CoinBadge(panel));

    const struct {
        const char* name;
        const char* caption;
        std::string detail;
        glm::vec4 color;
        const char* lock;  // empty for a mode that is always open
        const char* mode;  // what the lock overlay asks to open
    } cards[] = {
        {"CareerMode",
         "CAREER",
         fmt::format("{} ROUTES WITH\nPASSENGERS", careerLevels),
         {0.15f, 0.45f, 0.85f, 1.0f},
         "",
         ""},
        {"parkingMode",
         "PARKING",
         fmt::format("{} PARKING\nCHALLENGES", parkingLevels),
         {0.85f, 0.45f, 0.12f, 1.0f},
         "WIN 4 CAREER\nLEVELS TO OPEN",
         "parking"},
        {"freeMode",
         "FREE DRIVE",
         "OPEN ROADS,\nCOINS TO FIND",
         {0.2f, 0.62f, 0.3f, 1.0f},
         "WIN 4 PARKING\nLEVELS TO OPEN",
         "free"},
    };
    engine::Button* buttons[3] = {};
    engine::GameObject* parkingLock = nullptr;
    for (int i = 0; i < 3; ++i) {
        engine::Button& card = widgets_.Button(cards[i].name, panel, CardAt(i), "", cards[i].color);
        buttons[i] = &card;
        // Tests the first character: the empty text of the career row ends at once, so that card
        // gets no overlay.
        if (*cards[i].lock) {
            // The lock overlay is the card's first child: it covers the card and offers the advert.
            engine::GameObject& lock =
                widgets.Panel("Lock", card.gameObject(), UiLayout::Fill(), MenuLook::kLock);
            // Kept for the hint below, which dereferences it. This holds only while row 1 of the
            // table is parking and has a lock text.
            if (i == 1) parkingLock = &lock;
            auto& offer = lock.AddComponent<engine::Button>();
            offer.targetGraphic = lock.GetComponent<engine::Image>();
            ClickFirst(offer);
            // The listener outlives this function and its table, so it owns a copy of the mode's
            // name and reaches the component through a Ref that may have become empty.
            offer.onClick.AddListener(
                [ref = engine::Ref<ModeSelection>(modes), mode = std::string(cards[i].mode)] {
                    if (ModeSelection* live = ref.Get()) live->CheckModeUnlocked(mode);
                },
                "CheckModeUnlocked");
            widgets
                .Label("LockText", lock, UiLayout::At({0.5f, 1.0f}, {0.0f, -95.0f}, {320.0f, 70.0f}),
                       cards[i].lock, 26.0f)
                .color = MenuLook::kSunshine;
            engine::GameObject& advert =
                widgets.Panel("AdvertBadge", lock,
                              UiLayout::At({0.5f, 1.0f}, {0.0f, -28.0f}, {270.0f, 52.0f}), MenuLook::kAdvert);
            // Panels catch clicks by default; without this the badge would take the press meant
            // for the lock button under it.
            advert.GetComponent<engine::Image>()->raycastTarget = false;
            widgets.Label("AdvertText", advert, UiLayout::Fill(), "UNLOCK: WATCH AD", 24.0f);
        }
        // Made for locked and open cards alike. Labels do not catch clicks, so a press on the
        // caption or detail still reaches the lock or the card.
        widgets.Label("Caption", card.gameObject(),
                      UiLayout::At({0.5f, 0.0f}, {0.0f, 40.0f}, {320.0f, 60.0f}), cards[i].caption, 44.0f);
        widgets.Label("Detail", card.gameObject(),
                      UiLayout::At({0.5f, 0.0f}, {0.0f, 120.0f}, {320.0f, 90.0f}), cards[i].detail, 26.0f);
    }
    // The argument tells the shared handler which card was pressed: 0 for career, 1 for parking.
    // It must follow the order of the table.
    BindClick(*buttons[0], levels, &LevelSelecionHandler::ManageMode, 0, "ManageMode");
    BindClick(*buttons[1], levels, &LevelSelecionHandler::ManageMode, 1, "ManageMode");
    BindClick(*buttons[2], modes, &ModeSelection::FreeMode, "FreeMode");
    modes.parkingMode = buttons[1]->gameObject();
    modes.freeMode = buttons[2]->gameObject();

    // Below the cards and their lower edge. It belongs to the parking lock, so it goes with the lock
    // however parking is opened.
    engine::Text& hint = widgets.Label("OffAfterLevel", *parkingLock,
                                       UiLayout::At({0.5f, 1.0f}, {0.0f, kHintBelowCards}, {900.0f, 40.0f}),
                                       "FOUR CAREER WINS OPEN THE PARKING MODE", 26.0f);
    hint.color = MenuLook::kSunshine;
    hint.raycastTarget = false;  // a press on it is not a press on the lock
    hint.gameObject().AddComponent<OffAfterLevel>();

    // The panel field is read at the moment of the click, so MainMenuPanel may be assigned after
    // this screen is built.
    BindPanel(
        widgets_.Button("BackButton", panel, UiLayout::At({0.0f, 0.0f}, {24.0f, 24.0f}, {110.0f, 64.0f}),
                        "BACK", {0.15f, 0.45f, 0.85f, 1.0f}),
        menu_, &ManageMainMenu::MainMenuPanel);
    panel.SetActive(false);
    return panel;
}

}  // namespace trailbus
