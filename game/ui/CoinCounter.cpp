/*
 * Runs one count-up at a time: the kept handle lets a new figure or OnDisable stop the one before,
 * which would write to the same text.
 */
#include "game/ui/CoinCounter.h"

#include "game/ui/FrameCountUp.h"

namespace trailbus {

void CoinCounter::startCoin(int coin) {
    StopCoroutine(routine);
    targetScore = static_cast<float>(coin);
    routine = StartCoroutine(FrameCountUp::Run(currentDisplayScore, targetScore, CoinValueTxt, audioSource,
                                               audioClip, stringBuilder));
}

void CoinCounter::OnDisable() {
    StopCoroutine(routine);
}

}  // namespace trailbus
