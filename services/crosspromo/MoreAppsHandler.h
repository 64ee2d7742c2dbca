#pragma once

#include "engine/core/Ref.h"
#include "services/crosspromo/CrossPromoHandler.h"

namespace engine {
class GameObject;
class RunFlag;
}  // namespace engine

namespace trailbus {

class MoreAppsScrollController;

// The more-apps page: every other app of the maker in a scrolling list (the page object's
// MoreAppsScrollController). It shows the scene's own list (an ItemLoader on the page) until the
// downloaded one replaces it; an app whose icon could not be had is left out. The button that opens
// the page is shown only while the list has an app in it.
class MoreAppsHandler : public CrossPromoHandler {
public:
    engine::Ref<engine::GameObject> _moreAppsBtn;  // the button that opens the page; set by the scene

    MoreAppsHandler() : CrossPromoHandler("MoreAppsPage: ", true) {}

protected:
    PromoCacheFiles Files() const override;
    engine::RunFlag& UpdatesChecked() override;
    engine::Routine updateUI(bool forceReplace) override;
    engine::Routine Begin() override;

private:
    void LoadSceneList(MoreAppsScrollController& list);
    void ShowButtonWhenListed(const MoreAppsScrollController& list);

    static engine::RunFlag _updatesChecked;
};

}  // namespace trailbus
