#pragma once

#include "engine/core/Ref.h"
#include "services/crosspromo/CrossPromoHandler.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class RunFlag;
}  // namespace engine

namespace trailbus {

// A full-screen promotion of one random other app of the maker, prepared at each display step and
// shown when the scene calls ShowPromo. The game stands still behind it; closing it prepares the
// next pick. Opening the store page is reported as "Cross_Promotion".
class SelfCrossPromotionHandler : public CrossPromoHandler {
public:
    engine::Ref<engine::Image> PromoImage;
    engine::Ref<engine::Button> PlayBtn;
    engine::Ref<engine::GameObject> closeBtn;  // carries the Button that closes the promotion
    bool isLoaded = false;                     // a promotion is ready to show

    SelfCrossPromotionHandler() : CrossPromoHandler("SelfCrossPromo: ", false) {}

    // After 50 real milliseconds, shows the prepared promotion and stops the game's clock (unless
    // it stands still already). Does nothing unless isLoaded, nor when the app's icon is missing.
    void ShowPromo();
    void CloseButtonClick();
    std::function<void()> getBtnAction(const std::string& id) override;

protected:
    PromoCacheFiles Files() const override;
    engine::RunFlag& UpdatesChecked() override;
    engine::Routine updateUI(bool forceReplace) override;
    engine::Routine Begin() override;

private:
    engine::Routine ShowPromoAfterAMoment();
    void HidePromo();

    static engine::RunFlag _updatesChecked;

    int randomNumberofApps = 0;  // the position of the app prepared
    std::string id;              // its package id
    bool makezero = false;       // the promotion stopped the game's clock
    bool closeListened_ = false;
};

}  // namespace trailbus
