/*
 * Splits a promotion into preparing and showing. updateUI picks an app and sets isLoaded when the
 * pick is not this app; ShowPromo later shows that pick, and closing clears isLoaded, hides the
 * promotion and prepares the next one. While it is up the game's clock may stand at zero, and
 * makezero records whether this class put it there.
 */
#include "services/crosspromo/SelfCrossPromotionHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunFlag.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/crosspromo/SelfCrossPromoUtils.h"
#include "services/telemetry/firebasecall.h"

namespace trailbus {

engine::RunFlag SelfCrossPromotionHandler::_updatesChecked;

void SelfCrossPromotionHandler::ShowPromo() {
    StartCoroutine(ShowPromoAfterAMoment());
}

engine::Routine SelfCrossPromotionHandler::ShowPromoAfterAMoment() {
    co_await engine::WaitForSecondsRealtime(0.05f);
    // Checked after the wait, not in ShowPromo, so a promotion closed or withdrawn in the meantime
    // is not shown.
    if (!isLoaded) co_return;
    // The picture first: a promotion without its icon would be a screen that cannot be closed.
    const std::optional<engine::Sprite> icon = Files().GetSprite(randomNumberofApps);
    if (!icon) co_return;
    if (closeBtn) closeBtn->SetActive(true);
    if (PromoImage) {
        PromoImage->gameObject().SetActive(true);
        PromoImage->SetSprite(*icon);
    }
    engine::Button* close = closeBtn ? closeBtn->GetComponent<engine::Button>() : nullptr;
    // The button keeps its listener between showings, so it is added once; a second one would run
    // CloseButtonClick twice for a click.
    if (close && !closeListened_) {
        close->onClick.AddListener(
            [self = engine::Ref<SelfCrossPromotionHandler>(this)] {
                if (self) self->CloseButtonClick();
            },
            "CloseButtonClick");
        closeListened_ = true;
    }
    engine::Time& time = world().time();
    // A clock that already stands still was stopped by someone else, so makezero stays unset and
    // closing leaves it stopped.
    if (time.timeScale() != 0.0f) {
        makezero = true;
        time.SetTimeScale(0.0f);
    }
}

void SelfCrossPromotionHandler::CloseButtonClick() {
    if (makezero) {
        makezero = false;
        world().time().SetTimeScale(1.0f);
    }
    // Cleared before the next pick is prepared, so a ShowPromo in between finds nothing to show.
    isLoaded = false;
    HidePromo();
    world().log().Info("CloseButtonClick");
    if (!Files().ConfigFileExists()) {
        checkForUpdates();
        return;
    }
    loadConfig();
    StartCoroutine(updateUI(false));
}

std::function<void()> SelfCrossPromotionHandler::getBtnAction(const std::string& id) {
    std::function<void()> openStorePage = CrossPromoHandler::getBtnAction(id);
    // The package id is captured by value, so the action outlives the caller's string; the event
    // is sent before the store page opens.
    return [openStorePage = std::move(openStorePage), id] {
        if (firebasecall::Instance) firebasecall::Instance->Event("Cross_Promotion", "Interstitial", id);
        openStorePage();
    };
}

// Returning the base class by value loses nothing, since SelfCrossPromoUtils adds only constants
// and a constructor.
PromoCacheFiles SelfCrossPromotionHandler::Files() const {
    return SelfCrossPromoUtils(world().device().persistentDataPath);
}

engine::RunFlag& SelfCrossPromotionHandler::UpdatesChecked() {
    return _updatesChecked;
}

engine::Routine SelfCrossPromotionHandler::Begin() {
    co_await engine::WaitForSeconds(1.0f);
    co_await CrossPromoHandler::Begin();
}

engine::Routine SelfCrossPromotionHandler::updateUI(bool forceReplace) {
    if (!_currentDesc) co_return;
    co_await EnsureIcons(forceReplace);
    // Tested again because other code may have changed the descriptor while this coroutine waited
    // for the icons.
    if (!_currentDesc) co_return;
    if (_currentDesc->AppsCount == 0) {
        HidePromo();
        isLoaded = false;
        CheckForUpdatesAfterShowing(forceReplace);
        co_return;
    }
    randomNumberofApps = PickApp();
    id = _currentDesc->Items[static_cast<size_t>(randomNumberofApps)].Id;
    // This app's own entry is not drawn again: the promotion stays unloaded until a later display
    // step picks another.
    if (id == packageId) {
        HidePromo();
        isLoaded = false;
    } else {
        isLoaded = true;
    }
    if (PlayBtn) SetStoreAction(*PlayBtn, id);
    CheckForUpdatesAfterShowing(forceReplace);
}

void SelfCrossPromotionHandler::HidePromo() {
    Hide(closeBtn.Get());
    Hide(PromoImage ? &PromoImage->gameObject() : nullptr);
}

}  // namespace trailbus
