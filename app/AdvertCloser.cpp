/*
 * Polls the advert card every frame, waits until it has been watched and real time has passed,
 * then presses its close button if a hit test at the button's centre finds that same button on
 * top.
 */
#include "app/AdvertCloser.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHitTest.h"
#include "services/ads/network/AdNetworks.h"
#include "services/ads/network/AdvertCard.h"

namespace app {

void AdvertCloser::Update() {
    trailbus::AdNetworks* networks = trailbus::AdNetworks::Instance;
    trailbus::AdvertCard* card = networks ? networks->cardIfShown() : nullptr;
    if (!card || !card->Watched() || !card->closeButton) {
        endedAt_ = -1.0;
        return;
    }
    const double now = world().time().unscaledTime();
    // Stamped once per ending: seen at 10.0, presses start at 10.8. A refused press keeps the
    // stamp, so the next frame tries again.
    if (endedAt_ < 0.0) endedAt_ = now;
    if (now - endedAt_ < kReadingSeconds) return;
    engine::Button& close = *card->closeButton;
    const glm::vec2 spot = engine::RectTransform::ScreenRectOf(&close.gameObject()).center();
    if (engine::UiHitTest::TopmostButton(world(), spot) == &close && close.Press()) endedAt_ = -1.0;
}

}  // namespace app
