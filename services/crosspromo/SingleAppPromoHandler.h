#pragma once

#include "engine/core/Ref.h"
#include "services/crosspromo/CrossPromoHandler.h"

#include <string>
#include <string_view>

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace trailbus {

// Shows one app of the descriptor, picked at random at each display step: its icon on PromoImage,
// with PlayBtn opening its store page. This app's own entry is never shown: the promo is hidden
// when the pick hits it, and a handler that draws again picks another app if the list has one.
class SingleAppPromoHandler : public CrossPromoHandler {
public:
    engine::Ref<engine::Image> PromoImage;
    engine::Ref<engine::Button> PlayBtn;
    engine::Ref<engine::GameObject> closeButton;

protected:
    SingleAppPromoHandler(std::string_view logPrefix, bool logsErrors, bool drawsAgainOnOwnApp);

    engine::Routine updateUI(bool forceReplace) override;

private:
    void HidePromo();

    int randomNumberofApps = 0;  // the position of the app on show
    std::string id;              // its package id
    bool drawsAgainOnOwnApp_;
};

}  // namespace trailbus
