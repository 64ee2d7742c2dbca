#pragma once

#include "services/crosspromo/SingleAppPromoHandler.h"

namespace engine {
class RunFlag;
}

namespace trailbus {

// One random other app of the maker, with its icon and a button to its store page; hidden when the pick is
// this app.
class NativeAdsHandler : public SingleAppPromoHandler {
public:
    NativeAdsHandler() : SingleAppPromoHandler("NativeAds: ", true, false) {}

protected:
    PromoCacheFiles Files() const override;
    engine::RunFlag& UpdatesChecked() override;

private:
    static engine::RunFlag _updatesChecked;
};

}  // namespace trailbus
