/*
 * UpdateScore queues one figure, shows zero and schedules the CountUp coroutine, which steps the
 * text up to that figure with a sound per step. The handle in routine lets a newer count or a
 * disable stop the one in progress.
 */
#include "game/ui/MoneyCounterAuto.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <string>

namespace trailbus {

void MoneyCounterAuto::UpdateScore(int value) {
    addCointList = {value};
    reward = value;
    // The delay and the step waits run in scaled time, so a paused game is resumed here.
    world().time().SetTimeScale(1.0f);
    if (rewradMoneyText[0]) rewradMoneyText[0]->text = std::to_string(0);
    Invoke("CountUp", 0.2f, [this] {
        // Two count-ups would share tempMoney and addCointList, so the earlier one is stopped
        // first.
        StopCoroutine(routine);
        routine = StartCoroutine(CountUp());
    });
}

void MoneyCounterAuto::OnDisable() {
    StopCoroutine(routine);
}

engine::Routine MoneyCounterAuto::CountUp() {
    // The step count is a divisor below; zero would divide by zero and a negative one would skip
    // the loop.
    if (numOfiteration < 1) {
        world().log().Errorf(
            "MoneyCounterAuto on '{}' has numOfiteration {}; set it to 1 or more. Counting in one step.",
            gameObject().name, numOfiteration);
        numOfiteration = 1;
    }
    for (size_t i = 0; i < addCointList.size() && i < rewradMoneyText.size(); ++i) {
        const int figure = addCointList[i];
        tempMoney = 0;
        // For 100 in 30 steps, step is 3 and rest is 10: the text climbs to 90, then jumps to 100.
        const int step = figure / numOfiteration;
        const int rest = figure % numOfiteration;
        for (int n = 0; n < numOfiteration; ++n) {
            if (coinsSource && coinsCountSound) coinsSource->PlayOneShot(coinsCountSound);
            tempMoney += step;
            if (rewradMoneyText[i]) rewradMoneyText[i]->text = std::to_string(tempMoney);
            co_await engine::WaitForSeconds(rate);
        }
        tempMoney += rest;
        if (rewradMoneyText[i]) rewradMoneyText[i]->text = std::to_string(tempMoney);
        if (coinsSource) coinsSource->Stop();
    }
    if (rewradMoneyText[0]) rewradMoneyText[0]->text = std::to_string(reward);
    addCointList.clear();
}

}  // namespace trailbus
