/*
 * Pays coins for watched adverts, with a separate count for each offer. ShowRewardedAd remembers
 * the chosen offer and asks for the advert; WatchStatus then credits that offer, pays when the
 * count is reached and refreshes its label. Offers are numbered from 1 while the vectors start at
 * 0. The counts live in the preferences, not in this object.
 */
#include "game/menu/StoreScript.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "game/state/Data_Brix.h"
#include "game/state/PrefsManager.h"
#include "game/ui/SupportCanvas.h"
#include "services/ads/AdsManager.h"
#include "services/telemetry/firebasecall.h"

#include <fmt/format.h>

#include <string>

namespace trailbus {

StoreScript* StoreScript::instance = nullptr;

namespace {

constexpr int kStoreAdType = 6;

// Offer 3 is counted under "GetWatchVideo3", so changing the numbering would attach stored counts
// to other offers.
std::string CounterKey(int offer) {
    return fmt::format("GetWatchVideo{}", offer);
}

}  // namespace

StoreScript::~StoreScript() {
    if (instance == this) instance = nullptr;
}

void StoreScript::Start() {
    instance = this;
    nextvideoNo = 1;
    // Stops at the shorter list, because each label needs both a text and a required count.
    for (size_t i = 0; i < watchvideoCount.size() && i < numberOfvideo.size(); ++i) {
        ShowCount(nextvideoNo);
        ++nextvideoNo;
    }
    for (size_t i = 0; i < rewardText.size() && i < reward.size(); ++i) {
        if (rewardText[i]) rewardText[i]->text = std::to_string(reward[i]);
    }
}

void StoreScript::ShowRewardedAd(int no) {
    // Tested before anything is stored, so a bad number leaves the earlier choice in place.
    if (no < 1 || no > offerCount()) {
        world().log().Errorf("The store has no offer {}; it has {}", no, offerCount());
        return;
    }
    // WatchStatus takes no argument, so the offer has to be remembered before the advert is
    // requested.
    CurrentVideoNo = no;
    Data_Brix::AdType = kStoreAdType;
    if (AdsManager::Insatance) AdsManager::Insatance->ShowRewardedAd();
    if (firebasecall::Instance) firebasecall::Instance->Event("Rewarded_Requested_Store");
}

void StoreScript::WatchStatus() {
    const int offer = CurrentVideoNo;
    if (offer < 1 || offer > offerCount()) {
        world().log().Warning(
            "A store advert paid, but no offer's advert was asked for since the store opened");
        return;
    }
    engine::PrefsStore& prefs = world().prefs();
    const std::string key = CounterKey(offer);
    const int watched = prefs.GetInt(key) + 1;
    prefs.SetInt(key, watched);
    world().log().Info("Watch Status Called");
    const size_t index = static_cast<size_t>(offer - 1);
    // With three adverts required, a stored 2 becomes 3, pays and returns to 0; a stored 0 only
    // becomes 1. Using >= also pays when the stored count is already above the requirement.
    if (watched >= numberOfvideo[index]) {
        if (SupportCanvas::Instance)
            SupportCanvas::Instance->manageCongratulationsPanel(reward[index], false);
        PrefsManager::AddCoinsValue(reward[index]);
        prefs.SetInt(key, 0);
    }
    // Comes after the possible reset, so a paid offer shows "0 / 3" and not "3 / 3".
    ShowCount(offer);
}

void StoreScript::ShowCount(int offer) {
    const size_t index = static_cast<size_t>(offer - 1);
    // Offer 0 would wrap to a huge index, which the size test rejects.
    if (index >= watchvideoCount.size() || !watchvideoCount[index]) return;
    watchvideoCount[index]->text =
        fmt::format("{} / {}", world().prefs().GetInt(CounterKey(offer)), numberOfvideo[index]);
}

}  // namespace trailbus
