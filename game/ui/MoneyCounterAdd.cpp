/*
 * OnEnable works out the reward, credits it and queues three figures, which the CountUp coroutine
 * then animates one after another. The balance is stored before the animation starts, so an
 * interrupted count-up costs the player nothing. DoubleReward later credits the same stored reward
 * again and refreshes the texts.
 */
#include "game/ui/MoneyCounterAdd.h"

#include "engine/core/World.h"
#include "game/level/LevelManger.h"
#include "game/state/PrefsManager.h"
#include "game/state/SaturatingAdd.h"
#include "game/ui/SupportCanvas.h"
#include "game/ui/UIManagerObject.h"

#include <cmath>
#include <string>

namespace trailbus {

namespace {

constexpr int kFreeModeReward = 7000;
constexpr int kFirstFigureSteps = 3;
constexpr int kFigureSteps = 20;

void Show(const engine::Ref<engine::Text>& text, int value) {
    if (text) text->text = std::to_string(value);
}

}  // namespace

// A weight of 150 on 7000 gives 10500; a weight of 50 on 7001 gives 3500.5, which rounds to the
// even 3500.
int MoneyCounterAdd::WeightedReward(float weightPercentage, int baseReward) {
    const float weighted = weightPercentage / 100.0f * static_cast<float>(baseReward);
    return static_cast<int>(std::nearbyint(weighted));  // the default rounding mode sends halves to even
}

void MoneyCounterAdd::OnEnable() {
    if (AllButton) AllButton->SetActive(false);

    const bool freeMode = PrefsManager::GetGameMode().IsFree();
    const int base = freeMode ? kFreeModeReward : LevelManger::currentLevelData.LevelReward;
    // Without a UI manager the full reward is paid.
    const float weight = UIManagerObject::instance ? UIManagerObject::instance->weightPercentage : 100.0f;
    reward = WeightedReward(weight, base);

    // The free mode banks each coin when it is picked up, so its completion pays the reward alone.
    const int collected = LevelManger::instance ? LevelManger::instance->coinsCounter : 0;
    PrefsManager::AddCoinsValue(freeMode ? reward : SaturatingAdd(reward, collected));
    // The balance is read after the credit, so the third figure already includes it.
    addCointList = {collected, reward, PrefsManager::GetCoinsValue()};

    // The delay below and the waits in CountUp use scaled time, so a paused scale would hold them
    // up.
    world().time().SetTimeScale(1.0f);
    Invoke("CountUp", 1.0f, [this] { StartCoroutine(CountUp()); });
}

engine::Routine MoneyCounterAdd::CountUp() {
    for (size_t i = 0; i < addCointList.size() && i < rewradMoneyText.size(); ++i) {
        const int figure = addCointList[i];
        tempMoney = 0;
        numOfiteration = i == 0 ? kFirstFigureSteps : kFigureSteps;
        // Integer division loses the remainder, so it is added after the last step: 50 coins in 3
        // steps show 16, 32 and 48, then 50.
        const int step = figure / numOfiteration;
        const int rest = figure % numOfiteration;
        for (int n = 0; n < numOfiteration; ++n) {
            if (coinsSource && coinsCountSound) coinsSource->PlayOneShot(coinsCountSound);
            tempMoney += step;
            Show(rewradMoneyText[i], tempMoney);
            co_await engine::WaitForSeconds(rate);
        }
        tempMoney += rest;
        Show(rewradMoneyText[i], tempMoney);
        if (coinsSource) coinsSource->Stop();
    }
    if (AllButton) AllButton->SetActive(true);
    // Reads the balance again in case it has changed since the figures were queued.
    Show(rewradMoneyText[2], PrefsManager::GetCoinsValue());
    Show(rewradMoneyText[1], reward);
    if (!addCointList.empty()) Show(rewradMoneyText[0], addCointList[0]);
    addCointList.clear();
    // Pausing comes last because the waits above need time to run.
    world().time().SetTimeScale(engine::Time::kPausedTimeScale);
}

void MoneyCounterAdd::DoubleReward() {
    // Hidden before anything is credited, so the button cannot be pressed for another payout.
    if (DoubleRewardBtn) DoubleRewardBtn->SetActive(false);
    if (SupportCanvas::Instance) SupportCanvas::Instance->manageCongratulationsPanel(reward, true);
    PrefsManager::AddCoinsValue(reward);
    Show(rewradMoneyText[2], PrefsManager::GetCoinsValue());
    // Only the text shows the doubled amount; the reward field keeps the single one.
    Show(rewradMoneyText[1], SaturatingAdd(reward, reward));
}

}  // namespace trailbus
