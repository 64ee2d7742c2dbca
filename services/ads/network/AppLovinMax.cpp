/*
 * Runs each ad unit through idle, loading and ready on the world's unscaled clock. A load only
 * stamps a due time; Tick passes units that have come due to Answer, which decides the result and
 * tells the listeners at once. Showing uses up a ready full-screen unit or uncovers a loaded view,
 * and its notices go through Later, so a caller never hears back from inside its own call. The
 * impression count picks the demand source and revenue, so it moves only when an advert or view
 * really appears.
 */
#include "services/ads/network/AppLovinMax.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "services/ads/network/AdRevenue.h"
#include "services/ads/network/AdSimulation.h"
#include "services/ads/network/AdvertCard.h"

#include <fmt/format.h>

namespace trailbus {

namespace {

constexpr glm::vec2 kBannerSize{728.0f, 90.0f};
constexpr glm::vec2 kAdaptiveBannerSize{1280.0f, 80.0f};
constexpr glm::vec2 kMRecSize{300.0f, 250.0f};

std::string FormatLabel(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "INTER";
        case AdKind::Rewarded:
            return "REWARDED";
        case AdKind::RewardedInterstitial:
            return "REWARDED_INTER";
        case AdKind::Banner:
            return "BANNER";
        case AdKind::MRec:
            return "MREC";
        case AdKind::AppOpen:
            return "APPOPEN";
    }
    return "INTER";
}

// Indexed by the numeric value of State, so the names must keep the order of that enum: Ready is 2
// and gives "ready". There is no bounds check.
std::string_view StateName(int state) {
    constexpr std::string_view kNames[] = {"idle", "loading", "ready", "showing"};
    return kNames[state];
}

}  // namespace

AppLovinMax::AppLovinMax(engine::World& world, AdSimulation& simulation, AdvertCard& card,
                         engine::GameObject& viewCanvas)
    : world_(world), simulation_(simulation), card_(card), viewCanvas_(viewCanvas) {}

// Due times are stamped from this clock, so the `now` given to Tick has to come from the same one.
double AppLovinMax::Now() const {
    return world_.time().unscaledTime();
}

void AppLovinMax::Verbose(const std::string& line) const {
    if (verbose_) world_.log().Info("[MAX] " + line);
}

void AppLovinMax::Initialize() {
    // A due time below zero means no start is pending. A repeated call therefore neither postpones
    // a running start nor repeats a finished one.
    if (initialized_ || initializeDue_ >= 0.0) return;
    if (sdkKey_.empty()) {
        world_.log().Error(
            "AppLovin MAX cannot start without its SDK key; set maxSdkKey in content/ads.json");
        return;
    }
    initializeDue_ = Now() + simulation_.initializeSeconds;
}

// The pointer stays good while other units are added, since a std::map does not move its elements.
AppLovinMax::Unit* AppLovinMax::Find(const std::string& unitId) {
    auto found = units_.find(unitId);
    return found == units_.end() ? nullptr : &found->second;
}

// Priced at the current impression count, so the same unit can report different revenue when
// loaded and when shown: loaded at count 4, then shown after another advert has appeared, it is
// priced at 5.
MaxAdInfo AppLovinMax::Info(const std::string& unitId, const Unit& unit) const {
    MaxAdInfo info;
    info.network = std::string(AdRevenue::DemandSource(impressions_));
    info.adUnitId = unitId;
    info.format = FormatLabel(unit.kind);
    info.revenue = AdRevenue::Of(unit.kind, impressions_);
    return info;
}

void AppLovinMax::CreateAdView(AdKind kind, const std::string& unitId, AdViewPosition position) {
    if (Find(unitId)) return;
    Unit& unit = units_[unitId];
    unit.kind = kind;
    const bool banner = kind == AdKind::Banner;
    unit.view = &AdViewFrame::Create(
        world_, viewCanvas_, banner ? "MaxBanner" : "MaxMRec", position, banner ? kBannerSize : kMRecSize,
        banner ? "Advertisement  ·  AppLovin MAX banner" : "Advertisement\nAppLovin MAX\nmedium rectangle");
    // Comes last because LoadAdView ignores a unit that has no view yet.
    LoadAdView(unitId);
}

void AppLovinMax::SetAdViewExtraParameter(const std::string& unitId, const std::string& key,
                                          const std::string& value) {
    Unit* unit = Find(unitId);
    // Any value other than exactly "true" puts the banner back to 728 by 90.
    if (unit && unit->view && unit->kind == AdKind::Banner && key == "adaptive_banner")
        unit->view->Resize(value == "true" ? kAdaptiveBannerSize : kBannerSize);
}

void AppLovinMax::SetAdViewBackgroundColor(const std::string& unitId, glm::vec4 color) {
    if (Unit* unit = Find(unitId); unit && unit->view) unit->view->SetBackground(color);
}

// Unlike Load, this accepts a unit that is already ready, which is how a view is refreshed. The
// frame's visibility is left alone here and on a failed answer.
void AppLovinMax::LoadAdView(const std::string& unitId) {
    Unit* unit = Find(unitId);
    if (!unit || !unit->view || unit->state == State::Loading) return;
    unit->state = State::Loading;
    unit->loadDue = Now() + simulation_.loadSeconds;
    Verbose("loading ad view " + AdSlot{AdNetwork::Max, unit->kind}.Name());
}

void AppLovinMax::ShowAdView(const std::string& unitId) {
    Unit* unit = Find(unitId);
    if (!unit || !unit->view) return;
    unit->viewWanted = true;
    ShowView(unitId, *unit);
}

// Called both when the view is asked for and when its load succeeds, so whichever comes second
// brings it on screen. Hiding and showing again does not pay twice; only the next successful load
// clears viewPaid.
void AppLovinMax::ShowView(const std::string& unitId, Unit& unit) {
    const bool loaded = unit.state == State::Ready;
    unit.view->SetShown(unit.viewWanted && loaded);
    if (!unit.viewWanted || !loaded || unit.viewPaid) return;
    unit.viewPaid = true;
    // Taken before the count goes up, so the first impression is priced at index 0.
    const MaxAdInfo info = Info(unitId, unit);
    ++impressions_;
    Later([this, unitId, info, kind = unit.kind] { notices_[kind].revenuePaid.Invoke(unitId, info); });
}

void AppLovinMax::HideAdView(const std::string& unitId) {
    Unit* unit = Find(unitId);
    if (!unit || !unit->view) return;
    unit->viewWanted = false;
    unit->view->SetShown(false);
}

bool AppLovinMax::AdViewShown(const std::string& unitId) const {
    auto found = units_.find(unitId);
    return found != units_.end() && found->second.view && found->second.view->Shown();
}

// The first load of an id creates its unit. Both a failed load and a show return the unit to idle,
// which is what lets it load again.
void AppLovinMax::Load(AdKind kind, const std::string& unitId) {
    Unit& unit = units_[unitId];
    unit.kind = kind;
    if (unit.state != State::Idle) return;
    unit.state = State::Loading;
    unit.loadDue = Now() + simulation_.loadSeconds;
    Verbose("loading " + AdSlot{AdNetwork::Max, kind}.Name());
}

bool AppLovinMax::IsReady(const std::string& unitId) const {
    auto found = units_.find(unitId);
    return initialized_ && found != units_.end() && found->second.state == State::Ready &&
           !found->second.view;
}

void AppLovinMax::Show(const std::string& unitId) {
    Unit* unit = Find(unitId);
    if (!unit || unit->view) return;
    const AdKind kind = unit->kind;
    // Queued rather than invoked, so displayFailed arrives at the next tick even when the cause is
    // known right here.
    auto fail = [this, unitId, kind](int code) {
        Later([this, unitId, kind, code] { notices_[kind].displayFailed.Invoke(unitId, code); });
    };
    if (unit->state != State::Ready) {
        fail(kNotReady);
        return;
    }
    // Set before the display can fail: an injected failure or a card already in use still costs
    // the loaded advert, and a new Load is needed.
    unit->state = State::Idle;  // used up, shown or not
    if (simulation_.TakeFailure({AdNetwork::Max, kind}, AdSimulation::Stage::Display)) {
        fail(kDisplayFailed);
        return;
    }
    const MaxAdInfo info = Info(unitId, *unit);
    AdvertCard::Advert advert;
    advert.network = "AppLovin MAX";
    advert.kind = kind;
    // The reward hangs on the advert playing to its end, not on its being closed. Other kinds send
    // no reward notice.
    advert.watched = [this, unitId, info, kind] {
        if (kind == AdKind::Rewarded)
            Later([this, unitId, info, kind] { notices_[kind].rewardReceived.Invoke(unitId, info); });
    };
    advert.closed = [this, unitId, info, kind] {
        Later([this, unitId, info, kind] { notices_[kind].hidden.Invoke(unitId, info); });
    };
    if (!card_.Show(std::move(advert))) {
        fail(kDisplayFailed);
        return;
    }
    // Reached only once the card has accepted the advert, so refused shows leave the pricing
    // sequence untouched.
    ++impressions_;
    Verbose("showing " + AdSlot{AdNetwork::Max, kind}.Name());
    Later([this, unitId, info, kind] { notices_[kind].revenuePaid.Invoke(unitId, info); });
}

void AppLovinMax::ShowMediationDebugger() {
    std::string body;
    for (const auto& [unitId, unit] : units_) {
        body += fmt::format("{}: {}\n", AdSlot{AdNetwork::Max, unit.kind}.Name(),
                            StateName(static_cast<int>(unit.state)));
    }
    card_.ShowPage("Mediation debugger", body.empty() ? "No ad units yet" : body);
}

void AppLovinMax::Answer(const std::string& unitId, Unit& unit) {
    const AdSlot slot{AdNetwork::Max, unit.kind};
    int failure = 0;
    // The order matters: with no connection the simulation is not asked at all, and the fill is
    // asked for only when no load failure was injected.
    if (world_.device().internetReachability == engine::NetworkReachability::NotReachable)
        failure = kNoConnection;
    else if (simulation_.TakeFailure(slot, AdSimulation::Stage::Load))
        failure = kLoadFailed;
    else if (!simulation_.Fills(slot))
        failure = kNoFill;
    Notices& notices = notices_[unit.kind];
    if (failure != 0) {
        // Back to idle before the listeners run, so a loadFailed listener can call Load again
        // straight away.
        unit.state = State::Idle;
        Verbose(fmt::format("{} failed to load ({})", slot.Name(), failure));
        notices.loadFailed.Invoke(unitId, failure);
        return;
    }
    unit.state = State::Ready;
    // Cleared before the notice, because a loaded listener may call ShowAdView. That call then
    // pays the impression, and the ShowView below finds it already paid.
    unit.viewPaid = false;
    Verbose(slot.Name() + " loaded");
    notices.loaded.Invoke(unitId, Info(unitId, unit));
    if (unit.view) ShowView(unitId, unit);
}

void AppLovinMax::Tick(double now) {
    std::vector<std::function<void()>> due;
    // The queue is swapped out first: a notice may queue another, which would otherwise grow the
    // vector being walked. The new one waits for the next tick.
    due.swap(queued_);
    for (std::function<void()>& notice : due) notice();
    if (initializeDue_ >= 0.0 && now >= initializeDue_) {
        initializeDue_ = -1.0;
        initialized_ = true;
        initialized.Invoke();
    }
    // Loads asked for before the start-up wait here with their due times running. With a start due
    // at 2 s and a load due at 1 s, the load is answered in the tick that starts the network,
    // right after `initialized`.
    if (!initialized_) return;
    for (auto& [unitId, unit] : units_) {
        if (unit.state == State::Loading && now >= unit.loadDue) Answer(unitId, unit);
    }
}

}  // namespace trailbus
