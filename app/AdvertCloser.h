#pragma once

#include "engine/core/Component.h"

namespace app {

// The demo's hand on the advert card: once the advert on screen has played to its end, it presses
// the card's close button where a pointer would, a moment later, as a player watching it would.
class AdvertCloser : public engine::Component {
public:
    static constexpr double kReadingSeconds = 0.8;  // real seconds between the end and the close

    void Update() override;

private:
    double endedAt_ = -1.0;  // real time the advert on screen was seen to have ended, or -1
};

}  // namespace app
