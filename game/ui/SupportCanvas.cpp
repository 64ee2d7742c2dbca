#include "game/ui/SupportCanvas.h"

#include "engine/core/World.h"
#include "game/ui/FrameCountUp.h"
#include "services/ads/AdsManager.h"

namespace trailbus {

SupportCanvas* SupportCanvas::Instance = nullptr;

SupportCanvas::SupportCanvas() {
    Instance = this;
}

SupportCanvas::~SupportCanvas() {
    if (Instance == this) Instance = nullptr;
}

void SupportCanvas::manageCongratulationsPanel(int coin, bool rect) {
    if (AdsManager* ads = AdsManager::Insatance) {
        rect_ = rect;
        ads->HideMRecAdBanner();
    }
    if (confettiParticles) {
        confettiParticles->SetActive(false);
        confettiParticles->SetActive(true);
    }
    if (CongratulationsPanel) CongratulationsPanel->SetActive(true);
    // A pop-up reopened while counting starts over rather than racing the earlier count.
    StopCoroutine(countUp_);
    targetScore = static_cast<float>(coin);
    countUp_ = StartCoroutine(CountUpAndClose());
}

void SupportCanvas::manageCongratulationsUnlockPanel() {
    if (CongratulationsUnlockPanel) CongratulationsUnlockPanel->SetActive(true);
}

engine::Routine SupportCanvas::CountUpAndClose() {
    // A reward paid while its advert is still on screen is counted once the advert has closed, in
    // front of the player rather than behind the card.
    if (world().suspended()) co_await engine::WaitUntil([this] { return !world().suspended(); });
    co_await FrameCountUp::Run(currentDisplayScore, targetScore, CoinValueTxt, audioSource, audioClip,
                               stringBuilder);
    co_await engine::WaitForSecondsRealtime(1.0f);
    if (CongratulationsPanel) CongratulationsPanel->SetActive(false);
    if (AdsManager::Insatance && rect_) AdsManager::Insatance->ShowMRecAdBanner();
}

}  // namespace trailbus
