#pragma once

#include "definitions/CrossPromoSettings.h"
#include "scenes/ui/UiFactory.h"
#include "scenes/ui/UiLayout.h"

#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {

class CrossPromoHandler;
class ManageMainMenu;
class GameLink2Handler;
class GameLink3Handler;
class IconLinkHandler;
class MoreAppsHandler;
class NativeAdsHandler;
class SelfCrossPromotionHandler;

// Builds the menu's cross-promotion panels, each with its handler set up from the build's
// settings. Every promo starts hidden: its handler shows it once it has an app to show, so a first
// start without a network shows nothing. Objects are named after the handlers' fields
// ("NativeAdsHandler/PromoImage", "SelfCrossPromotionHandler/closeBtn", ...).
class CrossPromoPanels {
public:
    CrossPromoPanels(engine::World& world, CrossPromoSettings settings);

    // The menu's panels: an icon link on each of its screens, the more-apps page opened from the
    // main menu, and the full-screen promotion, shown a moment after the menu opens.
    static void BuildMenuPanels(engine::World& world, const CrossPromoSettings& settings,
                                const ManageMainMenu& menu);

    // An icon link: the app's icon, which opens its store page, and a small close button at its
    // top right. Nothing is built, and null returned, when the settings give no descriptor for it.
    NativeAdsHandler* NativeAds(engine::GameObject& parent, const UiLayout& layout);
    IconLinkHandler* IconLink(engine::GameObject& parent, const UiLayout& layout);
    GameLink2Handler* GameLink2(engine::GameObject& parent, const UiLayout& layout);
    GameLink3Handler* GameLink3(engine::GameObject& parent, const UiLayout& layout);
    // The full-screen promotion, on a canvas of its own above everything else; the scene decides
    // when to call its ShowPromo.
    SelfCrossPromotionHandler* FullScreenPromo();
    // Shows `promo` `seconds` (scaled) from now if it is ready by then and the player has accepted
    // the privacy policy, so that it never covers the first start's dialog.
    static void ShowAfter(SelfCrossPromotionHandler& promo, float seconds);
    // The more-apps page on a canvas of its own above the menu, and the button that opens it,
    // placed by `buttonLayout` in `buttonParent` (shown only while the page lists an app).
    MoreAppsHandler* MoreAppsPage(engine::GameObject& buttonParent, const UiLayout& buttonLayout);

private:
    template <class Handler>
    Handler* IconLinkOf(const std::string& name, const std::string& descriptor, engine::GameObject& parent,
                        const UiLayout& layout);
    void Configure(CrossPromoHandler& handler, const std::string& descriptor) const;
    engine::GameObject& OverlayCanvas(const std::string& name, int sortOrder);

    engine::World& world_;
    CrossPromoSettings settings_;
    UiFactory ui_;
};

}  // namespace trailbus
