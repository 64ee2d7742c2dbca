/*
 * Draws one full-screen advert or plain page at a time and suspends the world while it is up. Show
 * starts a countdown that Update runs down in unscaled time; Finish then reports the advert as
 * watched, and Close takes it down and reports it closed. An advert closed early therefore reports
 * closed without watched. The widgets are built once by Create and refilled for each showing.
 */
#include "services/ads/network/AdvertCard.h"

#include "engine/core/World.h"
#include "services/ads/network/AdWidgets.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

namespace trailbus {

namespace {

// Made-up apps the simulated networks advertise.
struct Creative {
    const char* headline;
    const char* tagline;
    glm::vec4 color;
};

constexpr std::array kCreatives = {
    Creative{"CARGO CONVOY 3D",
             "Haul freight over the mountain passes. Free to play!",
             {0.86f, 0.42f, 0.10f, 1.0f}},
    Creative{
        "SKYLINE TYCOON", "Build the city of your dreams, one tower at a time.", {0.13f, 0.45f, 0.78f, 1.0f}},
    Creative{"REEF RESCUE", "Match, swim and bring the coral back to life.", {0.10f, 0.60f, 0.52f, 1.0f}},
};

constexpr glm::vec2 kTopLeft{0.0f, 0.0f};
constexpr glm::vec2 kTopRight{1.0f, 0.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kBottom{0.5f, 1.0f};

// Decides only the wording of the countdown; the watched callback runs for every kind.
bool PaysWhenWatched(AdKind kind) {
    return kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial;
}

}  // namespace

AdvertCard& AdvertCard::Create(engine::World& world, engine::GameObject& canvas) {
    AdWidgets widgets(world);
    engine::GameObject& root = widgets.Fill("AdvertCard", canvas);
    auto& backdrop = root.AddComponent<engine::Image>();
    backdrop.color = {0.03f, 0.04f, 0.06f, 1.0f};  // catches every click: the advert takes all input
    AdvertCard& card = root.AddComponent<AdvertCard>();

    engine::GameObject& creative = widgets.Node("AdCreative", root, kCentre, {0.0f, 10.0f}, {900.0f, 500.0f});
    card.creative = creative;
    card.creativeArt = creative.AddComponent<engine::Image>();
    // Clicks on the artwork fall through to the backdrop, which takes them without doing anything.
    card.creativeArt->raycastTarget = false;
    widgets.Box("AdHorizon", creative, kBottom, {0.0f, 0.0f}, {900.0f, 170.0f}, {0.0f, 0.0f, 0.0f, 0.25f});
    widgets.Box("AdSun", creative, kTopRight, {-40.0f, 36.0f}, {84.0f, 84.0f}, {1.0f, 0.93f, 0.55f, 0.9f});
    card.headline =
        widgets.Label("AdHeadline", creative, kCentre, {0.0f, -90.0f}, {820.0f, 90.0f}, "", 64.0f);
    card.tagline = widgets.Label("AdTagline", creative, kCentre, {0.0f, 5.0f}, {820.0f, 60.0f}, "", 28.0f);
    widgets
        .Label("AdRating", creative, kCentre, {0.0f, 55.0f}, {820.0f, 40.0f},
               "4.6 stars  ·  10M+ downloads  ·  Free", 22.0f)
        .color = {1.0f, 1.0f, 1.0f, 0.85f};
    // A drawn button only: it neither blocks clicks nor has a listener.
    engine::Image& install = widgets.Box("AdInstall", creative, kBottom, {0.0f, -40.0f}, {300.0f, 76.0f},
                                         {0.18f, 0.75f, 0.30f, 1.0f});
    widgets.Label("Text", install.gameObject(), kCentre, {0.0f, 0.0f}, {300.0f, 76.0f}, "INSTALL", 34.0f);

    engine::Image& badge =
        widgets.Box("AdBadge", root, kTopLeft, {24.0f, 20.0f}, {64.0f, 36.0f}, {0.98f, 0.78f, 0.12f, 1.0f});
    widgets.Label("Text", badge.gameObject(), kCentre, {0.0f, 0.0f}, {64.0f, 36.0f}, "Ad", 24.0f).color = {
        0.1f, 0.1f, 0.1f, 1.0f};
    card.networkLabel = widgets.Label("AdNetworkLabel", root, kTopLeft, {100.0f, 20.0f}, {600.0f, 36.0f}, "",
                                      20.0f, engine::TextAlignment::MiddleLeft);
    card.networkLabel->color = {1.0f, 1.0f, 1.0f, 0.7f};
    // The close button covers 20 to 76 pixels from the right edge, so a text ending at 96 stays 20
    // clear of it.
    card.countdown = widgets.Label("AdCountdown", root, kTopRight, {-96.0f, 20.0f}, {520.0f, 44.0f}, "",
                                   24.0f, engine::TextAlignment::MiddleRight);

    // The one box here that catches clicks, as the button needs a target for them.
    engine::Image& close = widgets.Box("AdCloseButton", root, kTopRight, {-20.0f, 14.0f}, {56.0f, 56.0f},
                                       {0.2f, 0.2f, 0.22f, 1.0f}, true);
    widgets.Label("Text", close.gameObject(), kCentre, {0.0f, 0.0f}, {56.0f, 56.0f}, "X", 30.0f);
    card.closeButton = close.gameObject().AddComponent<engine::Button>();
    card.closeButton->targetGraphic = close;
    // The card may be captured by reference because the button is a child of the card's own
    // object.
    card.closeButton->onClick.AddListener([&card] { card.Close(); }, "CloseAdvert");

    root.SetActive(false);
    return card;
}

bool AdvertCard::Show(Advert advert) {
    // A refused advert leaves the current one untouched, and none of its callbacks will run.
    if (showing_) return false;
    // Only accepted adverts advance the rotation: with three creatives the fourth advert has index
    // 3 % 3 = 0 and shows the first again.
    const Creative& look = kCreatives[static_cast<size_t>(shown_++) % kCreatives.size()];
    creative->SetActive(true);
    creativeArt->color = look.color;
    headline->text = look.headline;
    tagline->text = look.tagline;
    networkLabel->text = fmt::format("Test advert  ·  {}", advert.network);
    advert_ = std::move(advert);
    watched_ = false;
    page_ = false;
    remaining_ = seconds;
    // Must follow the assignments above, since the text depends on the advert's kind, watched_ and
    // remaining_.
    ShowCountdown();
    PutOnScreen();
    return true;
}

bool AdvertCard::ShowPage(const std::string& title, const std::string& body) {
    if (showing_) return false;
    creative->SetActive(true);
    creativeArt->color = {0.16f, 0.17f, 0.2f, 1.0f};
    headline->text = title;
    tagline->text = body;
    networkLabel->text = "";
    countdown->text = "";
    advert_ = {};
    // Marking a page as watched keeps Update and Finish from counting it down or reporting it.
    watched_ = true;
    page_ = true;
    PutOnScreen();
    return true;
}

void AdvertCard::PutOnScreen() {
    showing_ = true;
    gameObject().SetActive(true);
    // Every showing that suspends the world is paired with a release in Close or OnDestroy.
    world().SetSuspended(true);
}

void AdvertCard::Update() {
    if (!showing_ || watched_) return;
    // Unscaled time keeps the countdown independent of the game's time scale.
    remaining_ -= world().time().unscaledDeltaTime();
    if (remaining_ <= 0.0f)
        Finish();
    else
        ShowCountdown();
}

void AdvertCard::Finish() {
    if (!showing_ || watched_) return;
    // Set before the callback runs, so a second Finish, even one made from inside the callback,
    // cannot report the advert twice.
    watched_ = true;
    remaining_ = 0.0f;
    ShowCountdown();
    if (advert_.watched) advert_.watched();
}

void AdvertCard::Close() {
    if (!showing_) return;
    showing_ = false;
    gameObject().SetActive(false);
    world().SetSuspended(false);
    // The callback is moved out and the card fully reset before it is called, so it may show the
    // next advert straight away; resetting afterwards would wipe that new advert.
    std::function<void()> closed = std::move(advert_.closed);
    advert_ = {};
    // A page has no closed callback to run, since ShowPage empties advert_.
    if (closed && !page_) closed();
}

void AdvertCard::OnDestroy() {
    // Destroyed while showing, the card must release the world, or the game would stay suspended
    // with nothing left to close. The closed callback is not run in this case.
    if (showing_) world().SetSuspended(false);
}

void AdvertCard::ShowCountdown() {
    const bool pays = PaysWhenWatched(advert_.kind);
    if (watched_) {
        countdown->text = pays ? "Reward earned! Close the advert" : "Close the advert to continue";
        return;
    }
    // Rounded up, so 4.2 s left reads 5 and 0.3 s reads 1; the text does not reach 0 while the
    // advert is still playing.
    const int left = static_cast<int>(std::ceil(remaining_));
    countdown->text = pays ? fmt::format("Reward in {} s", left) : fmt::format("Advert ends in {} s", left);
}

}  // namespace trailbus
