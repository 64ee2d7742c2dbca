#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ads/network/AdSlot.h"

#include <functional>
#include <string>

namespace trailbus {

// The full-screen advert of the simulated networks: a made-up app's creative under an "Ad" badge,
// with a countdown and a close button that is there from the start. It covers the whole screen on
// the topmost canvas, so nothing under it takes a click while it is shown, and the game stands
// still under it as it would behind an advert's own screen; the card counts in real time. One
// advert at a time.
class AdvertCard : public engine::Component {
public:
    struct Advert {
        std::string network;  // named on the card, "AppLovin MAX" or "Google AdMob"
        AdKind kind = AdKind::Interstitial;
        std::function<void()> watched;  // the advert played to its end; it stays on screen
        std::function<void()> closed;   // the player dismissed it
    };

    float seconds = 5.0f;  // real seconds an advert plays before it counts as watched

    engine::Ref<engine::GameObject> creative;
    engine::Ref<engine::Image> creativeArt;
    engine::Ref<engine::Text> headline;
    engine::Ref<engine::Text> tagline;
    engine::Ref<engine::Text> networkLabel;
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Button> closeButton;

    // The card as the last child of `canvas`, hidden until an advert is shown.
    static AdvertCard& Create(engine::World& world, engine::GameObject& canvas);

    bool Showing() const { return showing_; }
    bool Watched() const { return watched_; }
    AdKind kind() const { return advert_.kind; }
    // Puts the advert on screen; false (nothing changes) while another one is shown.
    bool Show(Advert advert);
    // The advert plays to its end now; nothing when none is shown or it has already ended.
    void Finish();
    // The player closes the advert: hidden at once, its `closed` called.
    void Close();
    // A page of text in place of an advert, closed by the same button; nothing is reported.
    bool ShowPage(const std::string& title, const std::string& body);

    void Update() override;
    void OnDestroy() override;

private:
    void PutOnScreen();
    void ShowCountdown();

    Advert advert_;
    bool showing_ = false;
    bool watched_ = false;
    bool page_ = false;
    float remaining_ = 0.0f;
    int shown_ = 0;  // adverts shown so far, to vary the creative
};

}  // namespace trailbus
