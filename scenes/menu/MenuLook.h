#pragma once

#include <glm/vec4.hpp>

namespace trailbus {

// The colours the splash and the menu share, linear RGBA.
struct MenuLook {
    static constexpr glm::vec4 kNight{0.06f, 0.08f, 0.13f, 1.0f};    // full-screen backdrops
    static constexpr glm::vec4 kCard{0.08f, 0.11f, 0.18f, 1.0f};     // dialogs and cards, opaque
    static constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.6f};       // behind a dialog
    static constexpr glm::vec4 kSunshine{1.0f, 0.76f, 0.16f, 1.0f};  // titles, the bar, coins
    static constexpr glm::vec4 kTrack{0.2f, 0.24f, 0.32f, 1.0f};     // empty bars
    static constexpr glm::vec4 kGo{0.18f, 0.66f, 0.3f, 1.0f};        // play and buy
    static constexpr glm::vec4 kAdvert{0.62f, 0.3f, 0.85f, 1.0f};    // buttons that play an advert
    static constexpr glm::vec4 kLock{0.05f, 0.06f, 0.09f, 0.78f};    // over what is locked
    static constexpr glm::vec4 kMark{0.3f, 0.76f, 1.0f, 1.0f};       // the chosen setting
};

}  // namespace trailbus
