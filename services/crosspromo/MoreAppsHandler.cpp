/*
 * Fills the scrolling list in two stages, first from the scene and then from the cached or
 * downloaded descriptor. Begin loads the scene's apps and then hands over to the shared start
 * sequence, which comes back through updateUI. Both stages leave out this app itself and end by
 * showing or hiding the page's button according to the list's count.
 */
#include "services/crosspromo/MoreAppsHandler.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunFlag.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "services/crosspromo/ItemLoader.h"
#include "services/crosspromo/MoreAppsScrollController.h"
#include "services/crosspromo/Utils.h"

namespace trailbus {

engine::RunFlag MoreAppsHandler::_updatesChecked;

PromoCacheFiles MoreAppsHandler::Files() const {
    return Utils(world().device().persistentDataPath);
}

engine::RunFlag& MoreAppsHandler::UpdatesChecked() {
    return _updatesChecked;
}

engine::Routine MoreAppsHandler::Begin() {
    auto* list = gameObject().GetComponent<MoreAppsScrollController>();
    TB_CHECK(list, "the more-apps page needs a MoreAppsScrollController on its object");
    Hide(_moreAppsBtn.Get());
    LoadSceneList(*list);
    // Runs after the scene's list is in, because the display step it starts clears the list before
    // adding its own items.
    co_await CrossPromoHandler::Begin();
}

void MoreAppsHandler::LoadSceneList(MoreAppsScrollController& list) {
    auto* loader = gameObject().GetComponent<ItemLoader>();
    if (!loader) return;
    for (const ItemLoader::App& app : loader->AndroidApps) {
        if (app.AppId == packageId) continue;
        list.AddItem({app.AppIcon, getBtnAction(app.AppId), app.AppName});
    }
    ShowButtonWhenListed(list);
    world().Destroy(*loader, 0.1f);
}

engine::Routine MoreAppsHandler::updateUI(bool forceReplace) {
    if (!_currentDesc) {
        Error("desciptor is NULL");
        co_return;
    }
    co_await EnsureIcons(forceReplace);
    auto* list = gameObject().GetComponent<MoreAppsScrollController>();
    // Checked again because the wait for the icons may have lasted many frames; the list is looked
    // up only after it for the same reason.
    if (!_currentDesc || !list) co_return;
    // The downloaded list replaces the scene's.
    list->ClearList();
    const PromoCacheFiles files = Files();
    // The index counts the full descriptor, skipped apps included, because it also names the icon
    // file. If this app is entry 1 of 3, the cards use images 0 and 2.
    for (int i = 0; i < _currentDesc->AppsCount; ++i) {
        const AppItem& app = _currentDesc->Items[static_cast<size_t>(i)];
        if (app.Id == packageId) continue;
        std::optional<engine::Sprite> icon = files.GetSprite(i);
        if (!icon) continue;
        list->AddItem({std::move(*icon), getBtnAction(app.Id), app.AppTitle});
    }
    ShowButtonWhenListed(*list);
    CheckForUpdatesAfterShowing(forceReplace);
}

void MoreAppsHandler::ShowButtonWhenListed(const MoreAppsScrollController& list) {
    // ClearList resets the count at once, so only items added since then keep the button visible.
    if (_moreAppsBtn) _moreAppsBtn->SetActive(list.itemCount > 0);
}

}  // namespace trailbus
