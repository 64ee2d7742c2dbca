/*
 * Builds the promotion widgets of the menu and hands each handler the widgets it has to control.
 * BuildMenuPanels picks a parent screen and a corner for each widget; the build methods skip those
 * whose descriptor is empty, create the objects, pass the descriptor on through Configure and
 * leave the visible parts switched off. The objects that carry the handlers stay active, so the
 * handlers can switch those parts on later. Clicks work through listeners that hold Refs to their
 * targets, so nothing built here depends on the builder once it is gone.
 */
#include "scenes/crosspromo/CrossPromoPanels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/menu/ManageMainMenu.h"
#include "game/state/PrefsManager.h"
#include "services/crosspromo/GameLink2Handler.h"
#include "services/crosspromo/GameLink3Handler.h"
#include "services/crosspromo/IconLinkHandler.h"
#include "services/crosspromo/MoreAppsHandler.h"
#include "services/crosspromo/MoreAppsScrollController.h"
#include "services/crosspromo/NativeAdsHandler.h"
#include "services/crosspromo/SelfCrossPromotionHandler.h"

#include <utility>
#include <vector>

namespace trailbus {

namespace {

constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kBackdrop{0.02f, 0.03f, 0.05f, 0.88f};
constexpr glm::vec4 kPageColor{0.08f, 0.10f, 0.14f, 0.97f};
constexpr int kMoreAppsCanvasOrder = 40;
// Higher than the more-apps canvas, so the promotion lies over that page if it is open when the
// delay runs out.
constexpr int kFullScreenPromoCanvasOrder = 50;
constexpr float kFullScreenPromoDelay = 2.5f;  // seconds after the menu opens

// `size` at `offset` below the bottom edge of the parent, centred on it.
UiLayout Below(glm::vec2 offset, glm::vec2 size) {
    return {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.0f}, offset, size};
}

// The menu's click, heard before whatever the button does.
engine::Button& Clicking(engine::Button& button) {
    button.onClick.AddListener([] { ManageMainMenu::ButtonSFX(); }, "ButtonSFX");
    return button;
}

// A click that hides every one of `objects` that still exists.
void HideOnClick(engine::Button& button, std::vector<engine::Ref<engine::GameObject>> objects,
                 std::string label) {
    // Each Ref is tested at the moment of the click, so an object destroyed in the meantime is
    // skipped and the others are still hidden.
    button.onClick.AddListener(
        [objects = std::move(objects)] {
            for (const auto& object : objects)
                if (object) object->SetActive(false);
        },
        std::move(label));
}

void ShowOnClick(engine::Button& button, engine::GameObject& object, std::string label) {
    button.onClick.AddListener(
        [target = engine::Ref<engine::GameObject>(object)] {
            if (target) target->SetActive(true);
        },
        std::move(label));
}

}  // namespace

// The settings are kept as the builder's own copy, while the world is held by reference and has to
// outlive the builder.
CrossPromoPanels::CrossPromoPanels(engine::World& world, CrossPromoSettings settings)
    : world_(world), settings_(std::move(settings)), ui_(world) {}

// The builder is a local that ends with this call, and what it made lives on in the world. A
// screen the menu does not have is passed over without touching the other panels.
void CrossPromoPanels::BuildMenuPanels(engine::World& world, const CrossPromoSettings& settings,
                                       const ManageMainMenu& menu) {
    CrossPromoPanels panels(world, settings);
    // The corner under the coin badge is free on every screen but the mode screen, whose cards
    // reach up to it.
    const UiLayout underTheCoins = UiLayout::At({1.0f, 0.0f}, {-40.0f, 110.0f}, {120.0f, 120.0f});
    // Anchors run from the top left to the bottom right and y grows downwards, so this offset
    // moves the icon 30 units left and 16 up from the bottom right corner.
    const UiLayout bottomRight = UiLayout::At({1.0f, 1.0f}, {-30.0f, -16.0f}, {100.0f, 100.0f});
    if (menu.MainMenuPanel) panels.NativeAds(*menu.MainMenuPanel, underTheCoins);
    if (menu.ModeSelectionPanel) panels.IconLink(*menu.ModeSelectionPanel, bottomRight);
    if (menu.LevelSelectionPanel) panels.GameLink2(*menu.LevelSelectionPanel, underTheCoins);
    if (menu.CarSelectionPanel) panels.GameLink3(*menu.CarSelectionPanel, underTheCoins);
    if (menu.MainMenuPanel)
        panels.MoreAppsPage(*menu.MainMenuPanel,
                            UiLayout::At({1.0f, 1.0f}, {-40.0f, -40.0f}, {260.0f, 64.0f}));
    // FullScreenPromo gives null when the settings have no descriptor for it, and then no timer is
    // started.
    if (SelfCrossPromotionHandler* promo = panels.FullScreenPromo()) ShowAfter(*promo, kFullScreenPromoDelay);
}

NativeAdsHandler* CrossPromoPanels::NativeAds(engine::GameObject& parent, const UiLayout& layout) {
    return IconLinkOf<NativeAdsHandler>("NativeAdsHandler", settings_.nativeAds, parent, layout);
}

IconLinkHandler* CrossPromoPanels::IconLink(engine::GameObject& parent, const UiLayout& layout) {
    return IconLinkOf<IconLinkHandler>("IconLinkHandler", settings_.iconLink, parent, layout);
}

GameLink2Handler* CrossPromoPanels::GameLink2(engine::GameObject& parent, const UiLayout& layout) {
    return IconLinkOf<GameLink2Handler>("GameLink2Handler", settings_.gameLink2, parent, layout);
}

GameLink3Handler* CrossPromoPanels::GameLink3(engine::GameObject& parent, const UiLayout& layout) {
    return IconLinkOf<GameLink3Handler>("GameLink3Handler", settings_.gameLink3, parent, layout);
}

// Shared by the four icon links, which differ in handler type, name and descriptor. A Handler must
// derive from CrossPromoHandler and have the fields PromoImage, PlayBtn and closeButton; the
// full-screen promotion names its close field differently and has its own build method.
template <class Handler>
Handler* CrossPromoPanels::IconLinkOf(const std::string& name, const std::string& descriptor,
                                      engine::GameObject& parent, const UiLayout& layout) {
    if (descriptor.empty()) return nullptr;
    engine::GameObject& root = ui_.Node(name, parent, layout);
    auto& handler = root.AddComponent<Handler>();
    Configure(handler, descriptor);

    engine::Button& play = Clicking(ui_.Button("PromoImage", root, UiLayout::Fill(), ""));
    // Relies on UiFactory::Button putting an Image on the button's own object: the pointer is used
    // unchecked, and this same image becomes the handler's PromoImage.
    auto* icon = play.gameObject().GetComponent<engine::Image>();
    icon->color = kWhite;
    engine::Button& close = Clicking(
        ui_.Button("closeButton", root, UiLayout::At({1.0f, 0.0f}, {10.0f, -10.0f}, {34.0f, 34.0f}), "X"));
    close.gameObject().GetComponent<engine::Image>()->color = {0.1f, 0.1f, 0.12f, 0.9f};
    // The list names the icon and the close button but not their root, so the handler's object
    // stays active after the player closes the promo.
    HideOnClick(close, {&play.gameObject(), &close.gameObject()}, "HidePromo");

    handler.PromoImage = icon;
    handler.PlayBtn = &play;
    handler.closeButton = &close.gameObject();
    play.gameObject().SetActive(false);
    close.gameObject().SetActive(false);
    return &handler;
}

// The close backdrop and the picture are siblings under the root, so each has to be hidden by
// itself below. The play button is a child of the picture and appears and disappears with it.
SelfCrossPromotionHandler* CrossPromoPanels::FullScreenPromo() {
    if (settings_.selfCrossPromo.empty()) return nullptr;
    engine::GameObject& canvas = OverlayCanvas("CrossPromoCanvas", kFullScreenPromoCanvasOrder);
    engine::GameObject& root = ui_.Node("SelfCrossPromotionHandler", canvas, UiLayout::Fill());
    auto& handler = root.AddComponent<SelfCrossPromotionHandler>();
    Configure(handler, settings_.selfCrossPromo);

    // The backdrop is the close button: a tap beside the promotion closes it, as does its X.
    engine::GameObject& close = ui_.Panel("closeBtn", root, UiLayout::Fill(), kBackdrop);
    Clicking(close.AddComponent<engine::Button>());  // no face of its own: the backdrop is drawn flat
    ui_.Label("Close", close, UiLayout::At({1.0f, 0.0f}, {-30.0f, 30.0f}, {60.0f, 60.0f}), "X", 40.0f);

    engine::Image& icon =
        ui_.Picture("PromoImage", root, UiLayout::At({0.5f, 0.45f}, {}, {380.0f, 380.0f}), "", kWhite);
    icon.raycastTarget = true;  // a tap on the picture does not close the promotion
    engine::Button& play =
        Clicking(ui_.Button("PlayBtn", icon.gameObject(), Below({0.0f, 28.0f}, {320.0f, 72.0f}), "PLAY NOW"));
    play.gameObject().GetComponent<engine::Image>()->color = {0.16f, 0.62f, 0.28f, 1.0f};

    handler.PromoImage = &icon;
    handler.PlayBtn = &play;
    handler.closeBtn = &close;
    close.SetActive(false);
    icon.gameObject().SetActive(false);
    return &handler;
}

// The privacy policy is read when the timer fires, not when it is set, so a player who accepts
// during the delay still gets the promotion. If the policy is still unaccepted at that moment the
// call ends there, as nothing sets the timer again.
void CrossPromoPanels::ShowAfter(SelfCrossPromotionHandler& promo, float seconds) {
    promo.Invoke("ShowPromo", seconds, [&promo] {
        if (PrefsManager::GetPrivacyPolicy() != 0) promo.ShowPromo();
    });
}

MoreAppsHandler* CrossPromoPanels::MoreAppsPage(engine::GameObject& buttonParent,
                                                const UiLayout& buttonLayout) {
    if (settings_.moreApps.empty()) return nullptr;
    engine::GameObject& canvas = OverlayCanvas("MoreAppsCanvas", kMoreAppsCanvasOrder);
    // The handler stays active while the page is hidden, so that it starts with the menu.
    engine::GameObject& root = ui_.Node("MoreAppsHandler", canvas, UiLayout::Fill());
    // The list controller and the handler added at the end sit on the same object, and no
    // reference is passed between them here, so keep them together.
    auto& list = root.AddComponent<MoreAppsScrollController>();

    engine::GameObject& page = ui_.Panel("MoreAppsPage", root, UiLayout::Fill(), kPageColor);
    ui_.Label("Title", page, UiLayout::At({0.5f, 0.0f}, {0.0f, 40.0f}, {600.0f, 70.0f}), "MORE GAMES", 44.0f);
    // Leaves 8% of the page free on either side, 17% above for the title and 14% below for the
    // back button.
    UiLayout listArea{{0.08f, 0.17f}, {0.92f, 0.86f}, {0.5f, 0.5f}, {}, {}};
    engine::GameObject& viewport = ui_.Panel("List", page, listArea, {1.0f, 1.0f, 1.0f, 0.03f});
    auto& scroll = viewport.AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    // Spans the viewport's width along its top edge with the pivot on that edge, so any height
    // given to the content later extends downwards. It starts with no height.
    UiLayout top{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {}, {0.0f, 0.0f}};
    engine::GameObject& content = ui_.Node("Content", viewport, top);
    scroll.content = content.GetComponent<engine::RectTransform>();
    list.content = scroll.content;
    // The cards' gaps share the list's width, so the rows are centred.
    const float listWidth = (listArea.anchorMax.x - listArea.anchorMin.x) * engine::Canvas::kReferenceSize.x;
    // A row of n cards has n + 1 gaps, counting the one at each end. For instance, three cards 200
    // wide in a list 1000 wide leave 400 to share, which makes four gaps of 100. The list's
    // columns and itemSize must have their final values before this line.
    list.spacing.x = (listWidth - static_cast<float>(list.columns) * list.itemSize.x) /
                     static_cast<float>(list.columns + 1);
    engine::Button& back = Clicking(
        ui_.Button("BackButton", page, UiLayout::At({0.5f, 1.0f}, {0.0f, -28.0f}, {260.0f, 64.0f}), "BACK"));
    HideOnClick(back, {&page}, "CloseMoreApps");
    page.SetActive(false);

    engine::Button& open = Clicking(ui_.Button("_moreAppsBtn", buttonParent, buttonLayout, "MORE APPS"));
    ShowOnClick(open, page, "OpenMoreApps");
    open.gameObject().SetActive(false);  // until the page lists an app

    auto& handler = root.AddComponent<MoreAppsHandler>();
    Configure(handler, settings_.moreApps);
    handler._moreAppsBtn = &open.gameObject();
    return &handler;
}

// The descriptor differs from handler to handler, while the store address and package id are the
// same for the whole build.
void CrossPromoPanels::Configure(CrossPromoHandler& handler, const std::string& descriptor) const {
    handler.configFileUrl = descriptor;
    handler.storeAddress = settings_.storeAddress;
    handler.packageId = settings_.packageId;
}

// The canvas is created without a parent, so hiding a menu screen does not hide what is on it.
engine::GameObject& CrossPromoPanels::OverlayCanvas(const std::string& name, int sortOrder) {
    engine::GameObject& canvas = world_.CreateObject(name);
    canvas.AddComponent<engine::Canvas>().sortOrder = sortOrder;
    return canvas;
}

}  // namespace trailbus
