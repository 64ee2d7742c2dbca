#pragma once

#include "services/crosspromo/SingleAppPromoHandler.h"

namespace engine {
class RunFlag;
}

namespace trailbus {

// One random other app of the maker as an icon link; draws again while the pick is this app.
class IconLinkHandler : public SingleAppPromoHandler {
public:
    IconLinkHandler() : SingleAppPromoHandler("NativeAds: ", false, true) {}

protected:
    PromoCacheFiles Files() const override;
    engine::RunFlag& UpdatesChecked() override;

private:
    static engine::RunFlag _updatesChecked;
};

}  // namespace trailbus
