/*
 * Composes the pieces the menu screens share: UiFactory makes the objects, and the code here then
 * sets colours and alignment on what comes back. Each piece hangs on an edge, corner or centre of
 * its parent. Callers receive the text or object they have to fill, wire or show. A dialog is two
 * nested objects, a shade that is switched on and off and a card inside it that takes the
 * contents.
 */
#include "scenes/menu/MenuWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/HoldAppOpenWhileShown.h"
#include "scenes/menu/MenuLook.h"

namespace trailbus {

// Anchor and pivot are both the top right corner, so on a panel 1280 wide the offset of -24 places
// the badge from x 1026 to 1256.
engine::Text& MenuWidgets::CoinBadge(engine::GameObject& panel) {
    engine::GameObject& badge = widgets_.Panel(
        "CoinBadge", panel, UiLayout::At({1.0f, 0.0f}, {-24.0f, 24.0f}, {230.0f, 64.0f}), MenuLook::kCard);
    widgets_.Picture("CoinIcon", badge, UiLayout::At({0.0f, 0.5f}, {10.0f, 0.0f}, {46.0f, 46.0f}), "coin");
    engine::Text& coins = widgets_.Label(
        "coinText", badge, UiLayout::At({1.0f, 0.5f}, {-14.0f, 0.0f}, {160.0f, 50.0f}), "0", 34.0f);
    coins.alignment = engine::TextAlignment::MiddleRight;
    coins.color = MenuLook::kSunshine;
    return coins;
}

engine::Text& MenuWidgets::Title(engine::GameObject& panel, const std::string& text) {
    engine::Text& title = widgets_.Label(
        "Title", panel, UiLayout::At({0.0f, 0.0f}, {150.0f, 24.0f}, {700.0f, 64.0f}), text, 46.0f);
    title.alignment = engine::TextAlignment::MiddleLeft;
    return title;
}

engine::GameObject& MenuWidgets::Dialog(const std::string& name, engine::GameObject& canvas,
                                        const std::string& title, glm::vec2 size) {
    engine::GameObject& shade = widgets_.Panel(name, canvas, UiLayout::Fill(), MenuLook::kShade);
    // A dialog is answered or closed before an app-open advert takes the screen.
    shade.AddComponent<HoldAppOpenWhileShown>();
    engine::GameObject& card =
        widgets_.Panel("Card", shade, UiLayout::At({0.5f, 0.5f}, {0.0f, 0.0f}, size), MenuLook::kCard);
    widgets_
        .Label("Title", card, UiLayout::At({0.5f, 0.0f}, {0.0f, 24.0f}, {size.x - 40.0f, 60.0f}), title,
               42.0f)
        .color = MenuLook::kSunshine;
    // The caller goes on filling the card while the dialog is hidden, and shows it by activating
    // the shade.
    shade.SetActive(false);
    return shade;
}

// Depends on the name Dialog gives the card, so the two strings must change together.
engine::GameObject& MenuWidgets::CardOf(engine::GameObject& dialog) {
    return *dialog.Find("Card");
}

engine::Button& MenuWidgets::Button(const std::string& name, engine::GameObject& parent,
                                    const UiLayout& layout, const std::string& caption, glm::vec4 color) {
    engine::Button& button = widgets_.Button(name, parent, layout, caption);
    // The factory paints its buttons one fixed blue, so the colour is replaced on the Image it put
    // on the same object.
    if (auto* face = button.gameObject().GetComponent<engine::Image>()) face->color = color;
    return button;
}

}  // namespace trailbus
