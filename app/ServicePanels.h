#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {
class AdsManager;
class checkInternet;
}  // namespace trailbus

namespace app {

// The panels of the surviving services, on a canvas of their own that survives scene loads: the
// ad manager's "an advert is coming" overlay and its loading panel with a self-running bar, and the
// offline panel with its retry button. Above the game's canvases and the banner and medium
// rectangle a screen leaves up; below the full-screen advert, so a panel that opens while an
// advert plays comes into view once the advert is closed.
class ServicePanels {
public:
    static constexpr int kSortOrder = 950;

    static void Create(engine::World& world, trailbus::AdsManager& ads,
                       trailbus::checkInternet& connectivity);
};

}  // namespace app
