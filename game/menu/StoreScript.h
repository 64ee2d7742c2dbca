#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <vector>

namespace trailbus {

// The coin store's advert offers: each offer pays its coins every time the player has watched its
// number of rewarded adverts for it, and then counts from 0 again. Offers are numbered from 1: offer
// N is entry N - 1 of the arrays, counts its adverts under "GetWatchVideo" + N and is bound to its
// button with the argument N.
class StoreScript : public engine::Component {
public:
    // Set while the store exists, from its start.
    static StoreScript* instance;

    ~StoreScript() override;

    std::vector<int> numberOfvideo;                          // adverts needed, per offer
    std::vector<int> reward;                                 // coins paid, per offer
    std::vector<engine::Ref<engine::Text>> watchvideoCount;  // "watched / needed", per offer
    std::vector<engine::Ref<engine::Text>> rewardText;       // the coins, per offer

    // Labels every offer with its count and its coins.
    void Start() override;

    // Asks for a rewarded advert for offer `no` (1 to the number of offers); other numbers ask for nothing.
    void ShowRewardedAd(int no);
    // The advert asked for last has paid: counts it toward its offer and pays the offer when the
    // count is full.
    void WatchStatus();

    int offerCount() const { return static_cast<int>(numberOfvideo.size()); }

private:
    void ShowCount(int offer);

    int CurrentVideoNo = 0;  // the offer whose advert was asked for last; 0 for none yet
    int nextvideoNo = 0;
};

}  // namespace trailbus
