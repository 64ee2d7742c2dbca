/*
 * Plays a level by polling the game. Each Update looks up the HUD, starts afresh when it is a
 * different one, and reads which screen the player would see; that screen decides whether to close
 * a panel, end the level or leave things alone. Each FixedUpdate drives only if the last look
 * found the driving screen. Driving asks for the current goal, plans once per goal, then turns the
 * bus's state into inputs through either the path driver or the reverser. Inputs are released
 * whenever control stops.
 */
#include "app/autopilot/Autopilot.h"

#include "app/autopilot/DriverSeat.h"
#include "app/autopilot/GoalFinder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/level/GameObjectsContainer.h"
#include "game/level/LevelRoute.h"
#include "game/level/TimeController.h"
#include "game/ui/UIManagerObject.h"

#include <fmt/format.h>

#include <cmath>

namespace app {
namespace {

trailbus::TimeController* Countdown() {
    const trailbus::GameObjectsContainer* container = trailbus::GameObjectsContainer::Instance;
    return container ? container->timeCon.Get() : nullptr;
}

// A bus that is inactive in the hierarchy counts as none, which makes Drive let go of the inputs.
engine::GameObject* ActiveBus() {
    const trailbus::GameObjectsContainer* container = trailbus::GameObjectsContainer::Instance;
    engine::GameObject* bus = container ? container->playerObj.Get() : nullptr;
    return bus && bus->ActiveInHierarchy() ? bus : nullptr;
}

// Searches depth first and returns the first usable button. A disabled button is passed over, but
// its children are still searched; the panel itself is not checked.
engine::Button* CloseButtonOf(engine::GameObject& panel) {
    for (engine::GameObject* child : panel.children()) {
        if (auto* button = child->GetComponent<engine::Button>(); button && button->IsActiveAndEnabled())
            return button;
        if (engine::Button* below = CloseButtonOf(*child)) return below;
    }
    return nullptr;
}

}  // namespace

void Autopilot::Update() {
    trailbus::UIManagerObject* hud = trailbus::UIManagerObject::instance;
    if (!hud) {
        // If the held HUD reference is already empty and the level had ended, the outcome stays,
        // so a result can still be read after its level has gone.
        if (hud_ || outcome_ == Outcome::Playing) outcome_ = Outcome::NoLevel;
        hud_ = {};
        return;
    }
    if (hud_.Get() != hud) StartLevel(*hud);
    Look(*hud);
}

void Autopilot::FixedUpdate() {
    if (hud_ && outcome_ == Outcome::Playing && screen_ == PlayerScreen::Driving)
        Drive(world().time().fixedDeltaTime());
}

void Autopilot::OnDisable() {
    DriverSeat::Release(world().input());
}

void Autopilot::StartLevel(trailbus::UIManagerObject& hud) {
    hud_ = &hud;
    outcome_ = Outcome::Playing;
    screen_ = PlayerScreen::Watching;
    const auto* route = world().FindObjectOfType<trailbus::LevelRoute>();
    // Without a route the planner gets an empty list of points.
    planner_.emplace(route ? route->points : std::vector<trailbus::RoutePoint>{});
    goal_.reset();
    driver_.reset();
    reverser_.reset();
    goalsReached_.clear();
    failure_.clear();
    secondsLeftAtEnd_ = 0.0f;
    secondsOnTheClock_ = 0.0f;
    standingFor_ = 0.0f;
    readText_.clear();
    DriverSeat::Release(world().input());
}

void Autopilot::Look(trailbus::UIManagerObject& hud) {
    const PlayerScreen screen = PlayerView::Of(hud);
    // Inputs are released once, on leaving the driving screen, because FixedUpdate stops writing
    // them from then on.
    if (screen != screen_ && screen_ == PlayerScreen::Driving) DriverSeat::Release(world().input());
    screen_ = screen;
    // Once the level has ended, the screen is still tracked but the recorded result no longer
    // changes.
    if (outcome_ != Outcome::Playing) return;
    if (const trailbus::TimeController* clock = Countdown(); clock && clock->isTimerOn)
        secondsOnTheClock_ += world().time().deltaTime();
    switch (screen) {
        case PlayerScreen::Won:
            // Drive records a goal only when the next one appears, so the last goal has to be
            // recorded here.
            GoalDone();
            EndLevel(Outcome::Completed);
            break;
        case PlayerScreen::Lost:
            failure_ = hud.statment;
            EndLevel(Outcome::Failed);
            break;
        case PlayerScreen::TimeUp:
            EndLevel(Outcome::TimeUp);
            break;
        case PlayerScreen::Reading:
            ReadAndClose(hud);
            break;
        case PlayerScreen::Driving:
        case PlayerScreen::Watching:
        case PlayerScreen::Paused:
            break;
    }
}

// Copies the name now, while the object is likely still there. With goals A then B, A is recorded
// when B appears and B when the level is won. Does nothing before the first goal.
void Autopilot::GoalDone() {
    if (goal_) goalsReached_.push_back({goal_->name(), goal_->object});
}

void Autopilot::EndLevel(Outcome outcome) {
    outcome_ = outcome;
    // Taken at any ending, not only a win; it stays 0 when there is no countdown.
    if (const trailbus::TimeController* clock = Countdown()) secondsLeftAtEnd_ = clock->secondsLeft();
    DriverSeat::Release(world().input());
}

// The statement is read once it has stopped growing, then its panel is closed as a player closes it.
void Autopilot::ReadAndClose(trailbus::UIManagerObject& hud) {
    const std::string& text = hud.objectiveText ? hud.objectiveText->text : readText_;
    // Unscaled time keeps the wait running even if the game's time scale is zero.
    const double now = world().time().unscaledTime();
    // Each change restarts the wait: if the last letter appears at 10.0 s, the panel is closed on
    // the first look from 10.6 s on.
    if (text != readText_) {
        readText_ = text;
        readSince_ = now;
        return;
    }
    if (now - readSince_ < kReadingSeconds || !hud.ObjectivePanel) return;
    if (engine::Button* close = CloseButtonOf(*hud.ObjectivePanel)) close->Press();
}

void Autopilot::Drive(float dt) {
    engine::GameObject* bus = ActiveBus();
    const std::optional<BusState> state = bus ? DriverSeat::Read(*bus) : std::nullopt;
    std::optional<AutopilotGoal> goal = GoalFinder::Current(world());
    if (!state || !goal) {
        DriverSeat::Release(world().input());
        return;
    }
    // Goals are compared by object, so the plan is kept for as long as the same object remains the
    // goal.
    if (!goal_ || !goal_->Is(*goal)) {
        // Must run before goal_ is overwritten, since it records the goal just left.
        GoalDone();
        goal_ = goal;
        reverser_.reset();
        if (ReverseIntoBay::Suits(*goal_, *state)) {
            reverser_.emplace(*goal_);
            world().log().Infof("Autopilot: backing into the bay of '{}'", goal_->name());
        } else {
            Leg leg = planner_->Plan(*goal_, *state, DriverSeat::Length(*bus));
            // The distance is the stopping point if the leg has one, else the whole path. It is
            // logged before the path is moved into the driver.
            world().log().Infof("Autopilot: {} '{}', {:.0f} m on",
                                goal_->kind == AutopilotGoal::Kind::StandInBay ? "to the bay of" : "through",
                                goal_->name(), leg.stop.value_or(leg.path.length()));
            driver_.emplace(std::move(leg.path), leg.stop);
        }
        standingFor_ = 0.0f;
    }
    // An earlier driver may still exist while reversing, so the reverser is checked first.
    const DriveCommand command = reverser_ ? reverser_->Drive(*state, dt) : driver_->Drive(*state, dt);
    DriverSeat::Press(world().input(), command);

    const bool standing = reverser_ ? reverser_->standing() : driver_->standing();
    // Any movement resets the count. With steps of 0.02 s, about 400 standing steps in a row reach
    // the 8 s limit.
    standingFor_ = standing ? standingFor_ + dt : 0.0f;
    // An empty failure_ is required, so the warning comes once per level. The outcome stays
    // Playing and driving goes on.
    if (standingFor_ >= kStuckSeconds && failure_.empty()) {
        failure_ = fmt::format("the bus has stood {:.0f} s at '{}' and the level has not moved on",
                               standingFor_, goal_->name());
        world().log().Warning(failure_);
    }
}

}  // namespace app
