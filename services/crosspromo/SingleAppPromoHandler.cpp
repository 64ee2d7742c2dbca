/*
 * Draws one app and puts it on screen in the same step, unlike a handler that waits for a separate
 * call to show it. Everything that can rule a pick out comes first: the descriptor, the presence
 * of another app, the pick itself and its icon. Only then are the objects activated and the store
 * button linked.
 */
#include "services/crosspromo/SingleAppPromoHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace trailbus {

SingleAppPromoHandler::SingleAppPromoHandler(std::string_view logPrefix, bool logsErrors,
                                             bool drawsAgainOnOwnApp)
    : CrossPromoHandler(logPrefix, logsErrors), drawsAgainOnOwnApp_(drawsAgainOnOwnApp) {}

engine::Routine SingleAppPromoHandler::updateUI(bool forceReplace) {
    if (!_currentDesc) {
        Error("desciptor is NULL");
        co_return;
    }
    co_await EnsureIcons(forceReplace);
    // The wait for the icons gives other code a chance to run, so the descriptor is tested again
    // before its items are read.
    if (!_currentDesc) co_return;
    if (!HasOtherApp()) {
        HidePromo();
        co_return;
    }
    const auto& apps = _currentDesc->Items;
    int pick = PickApp();
    if (apps[static_cast<size_t>(pick)].Id == packageId) {
        HidePromo();
        // Drawing again ends only because HasOtherApp was checked above; with nothing but own
        // entries in the list this loop would run forever.
        if (!drawsAgainOnOwnApp_) co_return;
        while (apps[static_cast<size_t>(pick)].Id == packageId) pick = PickApp();
    }
    randomNumberofApps = pick;
    id = apps[static_cast<size_t>(pick)].Id;

    // The picture first: a promo whose icon is missing is not shown half made.
    const std::optional<engine::Sprite> icon = Files().GetSprite(randomNumberofApps);
    if (!icon) co_return;
    if (closeButton) closeButton->SetActive(true);
    if (PromoImage) {
        PromoImage->gameObject().SetActive(true);
        PromoImage->SetSprite(*icon);
    }
    if (PlayBtn) SetStoreAction(*PlayBtn, id);
    CheckForUpdatesAfterShowing(forceReplace);
}

void SingleAppPromoHandler::HidePromo() {
    Hide(closeButton.Get());
    Hide(PromoImage ? &PromoImage->gameObject() : nullptr);
}

}  // namespace trailbus
