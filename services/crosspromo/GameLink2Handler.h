#pragma once

#include "services/crosspromo/SingleAppPromoHandler.h"

namespace engine {
class RunFlag;
}

namespace trailbus {

// A second icon link to one random other app of the maker, with a cache of its own.
class GameLink2Handler : public SingleAppPromoHandler {
public:
    GameLink2Handler() : SingleAppPromoHandler("NativeAds: ", false, true) {}

protected:
    PromoCacheFiles Files() const override;
    engine::RunFlag& UpdatesChecked() override;

private:
    static engine::RunFlag _updatesChecked;
};

}  // namespace trailbus
