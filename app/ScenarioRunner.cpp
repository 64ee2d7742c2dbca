/*
 * Plays a parsed scenario against a live world, command by command, and reports how it ended. Run
 * hands each command to Execute, which acts on the world directly or through a helper and gives
 * back an outcome only when the scenario has to stop: a failed expectation or a command that could
 * not be carried out. Game time passes only in commands that reach RunFrames, such as waits, key
 * presses, scene loads and drives; the others take effect between frames. Held inputs, the count
 * of loaded scenes and the autopilot live in the runner and carry over from one command to the
 * next.
 */
#include "app/ScenarioRunner.h"

#include "app/ScenarioAds.h"
#include "app/ScenarioDumps.h"
#include "app/ScenarioEvents.h"
#include "app/ScenarioExpectations.h"
#include "app/ScenarioStandIns.h"
#include "app/ScenarioValues.h"
#include "app/SceneQuery.h"
#include "app/autopilot/Autopilot.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Device.h"
#include "engine/platform/WebRequests.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiHitTest.h"
#include "game/ui/UIManagerObject.h"

#include <fmt/format.h>

#include <vector>

namespace app {
namespace {

using Kind = ScenarioCommandKind;

// "the build has 0 Splash (not built yet), 1 MenuScene (not built yet), 2 GamePlay"
std::string SceneCount(const engine::SceneManager& scenes) {
    int count = scenes.sceneCountInBuildSettings();
    if (count == 0) return "the build has no scene";
    std::string list = "the build has";
    for (int index = 0; index < count; ++index) {
        list += fmt::format("{} {} {}", index == 0 ? "" : ",", index, scenes.NameOf(index));
        if (!scenes.IsBuilt(index)) list += " (not built yet)";
    }
    return list;
}

// Translates the script's word into the engine's axis name. Handbrake is what remains after the
// other three, so a new driving input needs its own line above the check.
std::string_view DrivingAxis(std::string_view input) {
    if (input == "throttle") return engine::kAxisThrottle;
    if (input == "brake") return engine::kAxisBrake;
    if (input == "steer") return engine::kAxisSteer;
    TB_CHECK(input == "handbrake", "the parser lets only driving inputs through");
    return engine::kAxisHandbrake;
}

bool IsClickable(const engine::GameObject& object, const engine::Button& button) {
    return object.ActiveInHierarchy() && button.IsActiveAndEnabled() && button.interactable;
}

// The root counts as within itself, so a graphic on the button's own object qualifies as well as
// one on a child, such as its label.
bool IsWithin(const engine::GameObject& node, const engine::GameObject& root) {
    for (const engine::GameObject* at = &node; at; at = at->parent()) {
        if (at == &root) return true;
    }
    return false;
}

// Where a pointer can press `button`: the middle of a visible graphic of the button that the hit
// test gives to it. Empty when every such point lies under something else; `coveredBy` then names
// what is on top.
std::optional<glm::vec2> PointerSpot(engine::World& world, engine::Button& button, std::string& coveredBy) {
    std::vector<engine::UiDrawItem> items;
    engine::UiDrawList::Collect(world, items);
    for (const engine::UiDrawItem& item : items) {
        if (!item.graphic->raycastTarget || !IsWithin(item.graphic->gameObject(), button.gameObject()))
            continue;
        // The middle is taken after clipping, so a partly hidden graphic is pressed where it
        // shows: one spanning 0 to 100 but clipped to 0 to 40 is tried at 20, not at 50, which
        // would lie outside the clip.
        const engine::Rect visible = item.rect.Intersect(item.clip);
        if (visible.size.x <= 0.0f || visible.size.y <= 0.0f) continue;
        const glm::vec2 spot = visible.center();
        // The hit test has the last word. Another button on top at this spot, even one nested
        // inside this button, rules the spot out and the next graphic is tried.
        if (engine::UiHitTest::TopmostButton(world, spot) == &button) return spot;
        // Only the first obstacle is kept. Click passes the same string for all its candidates, so
        // the name may come from an earlier button than the last one tried.
        if (coveredBy.empty()) {
            const engine::Graphic* top = engine::UiHitTest::TopmostGraphic(world, spot);
            coveredBy = top ? top->gameObject().name : "nothing";
        }
    }
    return std::nullopt;
}

}  // namespace

// The listener captures `this`, so the runner must stay at one address while it is registered, and
// the world must outlive the runner because the destructor takes the listener off again. LoadScene
// watches the count it raises.
ScenarioRunner::ScenarioRunner(engine::World& world, std::ostream& out, std::filesystem::path baseFolder)
    : world_(world), loop_(world), out_(out), baseFolder_(std::move(baseFolder)) {
    sceneLoadedListener_ =
        world_.scenes().sceneLoaded.AddListener([this](const std::string&) { ++scenesLoaded_; });
}

ScenarioRunner::~ScenarioRunner() {
    world_.scenes().sceneLoaded.RemoveListener(sceneLoadedListener_);
}

// Stops at the first command that ends the scenario; later ones are not run. Only the count of
// expectations starts afresh, so a second Run on the same runner keeps the inputs still held.
ScenarioOutcome ScenarioRunner::Run(const ScenarioScript& script) {
    TB_CHECK(script.ok(), "a script with errors must not be run");
    expectsChecked_ = 0;
    for (const ScenarioCommand& command : script.commands) {
        if (std::optional<ScenarioOutcome> ended = Execute(command)) return *ended;
    }
    // Reaching the end without one expectation is kept apart from a pass, so an empty script does
    // not look like a success. The default outcome returned below is Passed.
    if (expectsChecked_ == 0) return ScenarioOutcome::CheckedNothing();
    return {};
}

std::optional<ScenarioOutcome> ScenarioRunner::Execute(const ScenarioCommand& command) {
    const std::vector<ScriptToken>& args = command.args;
    // Set by a command that could not be carried out, and turned into a ScriptError at the end. A
    // failed expectation does not use it: that returns straight away as Failed.
    std::optional<std::string> error;
    switch (command.kind) {
        case Kind::PrefsSet:
            WritePref(world_.prefs(), args[0].text, args[1]);
            break;
        case Kind::PrefsDelete:
            world_.prefs().DeleteKey(args[0].text);
            break;
        case Kind::PrefsClear:
            world_.prefs().DeleteAll();
            break;
        case Kind::DeviceMemory:
            world_.device().systemMemorySize = args[0].intValue;
            break;
        case Kind::DeviceNetwork:
            world_.device().internetReachability = args[0].text == "on"
                                                       ? engine::NetworkReachability::ReachableViaLocalArea
                                                       : engine::NetworkReachability::NotReachable;
            break;
        case Kind::SceneByIndex:
            error = LoadScene(args[0].intValue);
            break;
        case Kind::SceneByName:
            // The name is turned into an index so that both ways of naming a scene go through the
            // same checks in LoadScene.
            if (std::optional<int> index = world_.scenes().BuildIndexOf(args[0].text)) {
                error = LoadScene(*index);
            } else {
                error = fmt::format("no scene named '{}' in the build ({})", args[0].text,
                                    SceneCount(world_.scenes()));
            }
            break;
        case Kind::Wait:
            RunFrames(loop_.FramesFor(args[0].floatValue));
            break;
        case Kind::Frames:
            RunFrames(args[0].intValue);
            break;
        case Kind::Click:
            error = Click(args[0].text);
            break;
        case Kind::Slider:
            error = MoveSlider(args[0].text, static_cast<float>(args[1].floatValue));
            break;
        case Kind::Hold:
            // Only noted here; RunFrames hands it to the input before each frame. It stays until
            // the same input is held at another value or a drive clears it, so holding at 0 is how
            // a script lets go.
            heldAxes_[std::string(DrivingAxis(args[0].text))] = static_cast<float>(args[1].floatValue);
            break;
        case Kind::Press: {
            // Down for one frame, up in the next, as a tap on the keyboard.
            const std::optional<engine::Key> key = engine::KeyFromName(args[0].text);
            TB_CHECK(key.has_value(), "the parser lets only key names through");
            world_.input().SetKey(*key, true);
            RunFrames(1);
            // Set after the frame has run, so the game sees the key up only in the next frame that
            // a later command runs.
            world_.input().SetKey(*key, false);
            break;
        }
        case Kind::PlaceAt:
        case Kind::Place:
            error = Place(command);
            break;
        case Kind::AppPause:
            world_.SetApplicationPaused(true);
            break;
        case Kind::AppResume:
            world_.SetApplicationPaused(false);
            break;
        case Kind::TimeScale:
            world_.time().SetTimeScale(static_cast<float>(args[0].floatValue));
            break;
        case Kind::ExpectActive:
        case Kind::ExpectInactive:
        case Kind::ExpectGone:
        case Kind::ExpectText:
        case Kind::ExpectPref:
        case Kind::ExpectNoPref:
        case Kind::ExpectEvent:
        case Kind::ExpectNoEvent:
        case Kind::ExpectTimescale:
        case Kind::ExpectPosition:
        case Kind::ExpectToast:
        case Kind::ExpectFill:
        case Kind::ExpectSound:
        case Kind::ExpectFacing:
        case Kind::ExpectPending:
        case Kind::ExpectNoPending:
        case Kind::ExpectClears: {
            // Counted before the check, so it says how many expectations were tried, not how many
            // held.
            ++expectsChecked_;
            if (std::optional<Mismatch> mismatch = ScenarioExpectations::Check(command, world_))
                return ScenarioOutcome::Failed(command, *mismatch);
            break;
        }
        case Kind::EventsClear:
            ScenarioEvents::Clear();
            break;
        case Kind::DumpPrefs:
            ScenarioDumps::Prefs(world_.prefs(), out_);
            break;
        case Kind::DumpTree:
            if (args.empty()) {
                ScenarioDumps::Tree(world_, nullptr, out_);
            } else if (const engine::GameObject* root = FindScenarioObject(world_, args[0].text)) {
                ScenarioDumps::Tree(world_, root, out_);
            } else {
                error = fmt::format("no object '{}'", args[0].text);
            }
            break;
        case Kind::WebServe:
            error = ServeFile(args[0].text, args[1].text);
            break;
        case Kind::DriveTo:
            error = DriveTo(args[0].text, args.size() > 1 ? args[1].floatValue : kDriveToSeconds);
            break;
        case Kind::DriveToEnd:
            error = DriveTo(std::nullopt, args.empty() ? kDriveToSeconds : args[0].floatValue);
            break;
        case Kind::AdsFill:
        case Kind::AdsFail:
        case Kind::AdsFinish:
        case Kind::AdsClose:
        case Kind::Remote:
            error = ScenarioAds::Run(command, world_);
            break;
        case Kind::ClockSet:
        case Kind::ClockAdvance:
        case Kind::ReviewSucceed:
        case Kind::ReviewFail:
            error = ScenarioStandIns::Run(command, world_);
            break;
    }
    if (error) return ScenarioOutcome::Error(command, *error);
    return std::nullopt;
}

std::optional<std::string> ScenarioRunner::LoadScene(int buildIndex) {
    engine::SceneManager& scenes = world_.scenes();
    if (buildIndex >= scenes.sceneCountInBuildSettings())
        return fmt::format("no scene has build index {} ({})", buildIndex, SceneCount(scenes));
    if (!scenes.IsBuilt(buildIndex))
        return fmt::format("scene '{}' is not built yet ({})", scenes.NameOf(buildIndex), SceneCount(scenes));
    // Noted before the request, so a load that finishes inside LoadScene counts too and the loop
    // below then runs no frame. Otherwise frames are run one at a time until the listener raises
    // the count or the limit is reached.
    int loadedBefore = scenesLoaded_;
    scenes.LoadScene(buildIndex);
    for (int frame = 0; frame < kSceneLoadFrameLimit && scenesLoaded_ == loadedBefore; ++frame) RunFrames(1);
    if (scenesLoaded_ == loadedBefore)
        return fmt::format("the scene did not load within {} frames", kSceneLoadFrameLimit);
    return std::nullopt;
}

std::optional<std::string> ScenarioRunner::Click(const std::string& name) {
    // A tag or a path names one object; a plain name any button of that name or label.
    std::vector<engine::Button*> candidates;
    // With a tag or a path, only the object that the lookup returns is considered; if it has no
    // clickable button, the search does not go on to names or labels.
    if (name.starts_with("tag:") || name.find('/') != std::string::npos) {
        engine::GameObject* object = FindScenarioObject(world_, name);
        engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
        if (button && IsClickable(*object, *button)) candidates.push_back(button);
    } else {
        for (engine::GameObject* object : AllObjects(world_)) {
            engine::Button* button = object->GetComponent<engine::Button>();
            if (button && IsClickable(*object, *button) &&
                (object->name == name || button->onClick.HasListenerLabelled(name)))
                candidates.push_back(button);
        }
    }
    if (candidates.empty()) {
        if (name.starts_with("tag:"))
            return fmt::format("no active, interactable button has the tag '{}'", name.substr(4));
        if (name.find('/') != std::string::npos)
            return fmt::format("no active, interactable button at '{}'", name);
        return fmt::format("no active, interactable button is named '{}' or bound to it", name);
    }
    // A click goes where a pointer would land, so a button under a panel or an advert is not pressed.
    std::string coveredBy;
    // Several buttons may share a name, so they are tried in turn and the first that a pointer can
    // reach and that accepts the press ends the command. A covered one does not fail the click
    // while another is free. No frame is run here, so effects that need time want a wait after the
    // click.
    for (engine::Button* button : candidates) {
        if (PointerSpot(world_, *button, coveredBy) && button->Press()) return std::nullopt;
    }
    if (coveredBy.empty()) return fmt::format("the button '{}' shows nothing a pointer can press", name);
    return fmt::format("the button '{}' is covered by '{}': a pointer cannot reach it", name, coveredBy);
}

std::optional<std::string> ScenarioRunner::MoveSlider(const std::string& name, float value) {
    engine::GameObject* object = FindScenarioObject(world_, name);
    engine::Slider* slider = object ? object->GetComponent<engine::Slider>() : nullptr;
    if (!slider || !object->ActiveInHierarchy() || !slider->IsActiveAndEnabled())
        return fmt::format("no active slider is named '{}'", name);
    // Out of range is an error, not a clamp: on a slider from 0 to 1, asking for 1.5 stops the
    // scenario with the value unchanged, while 0 and 1 themselves are accepted.
    if (value < slider->minValue() || value > slider->maxValue())
        return fmt::format("the slider '{}' runs from {} to {}; a drag cannot take it to {}", name,
                           slider->minValue(), slider->maxValue(), value);
    slider->SetValue(value);
    return std::nullopt;
}

std::optional<std::string> ScenarioRunner::Place(const ScenarioCommand& command) {
    const std::string& name = command.args[0].text;
    engine::GameObject* object = FindScenarioObject(world_, name);
    if (!object) return fmt::format("no object '{}'", name);

    glm::vec3 position;
    // The object keeps its own rotation unless a branch below replaces it, which for Place happens
    // only when a yaw is given.
    glm::quat rotation = object->transform.rotation();
    if (command.kind == ScenarioCommandKind::PlaceAt) {
        const engine::GameObject* target = FindScenarioObject(world_, command.args[1].text);
        if (!target) return fmt::format("no object '{}' to place '{}' at", command.args[1].text, name);
        rotation = target->transform.rotation();
        position = target->transform.position();
        // X Y Z metres to OTHER's right, above it and ahead of it, turned YAW degrees from its heading
        if (command.args.size() > 2) {
            // The offset uses OTHER's rotation before the yaw is applied, so the yaw turns the
            // object without moving its place. With OTHER at (4, 0, 0) turned half round about Y,
            // the offset (1, 0, 3) becomes (-1, 0, -3) and the object lands at (3, 0, -3).
            position += rotation * glm::vec3(command.args[2].floatValue, command.args[3].floatValue,
                                             command.args[4].floatValue);
            if (command.args.size() > 5)
                rotation = rotation * engine::Transform::FromEuler(glm::vec3(
                                          0.0f, static_cast<float>(command.args[5].floatValue), 0.0f));
        }
    } else {
        position =
            glm::vec3(command.args[1].floatValue, command.args[2].floatValue, command.args[3].floatValue);
        // This yaw is measured in the world and replaces the whole rotation, so any pitch or roll
        // is lost; in PlaceAt the yaw is added to OTHER's heading.
        if (command.args.size() > 4)
            rotation = engine::Transform::FromEuler(
                glm::vec3(0.0f, static_cast<float>(command.args[4].floatValue), 0.0f));
    }
    if (engine::RigidBody* body = object->GetComponent<engine::RigidBody>()) {
        body->Teleport(position, rotation);
    } else {
        object->transform.SetPositionAndRotation(position, rotation);
    }
    return std::nullopt;
}

std::optional<std::string> ScenarioRunner::ServeFile(const std::string& url, const std::string& file) {
    std::filesystem::path path = baseFolder_ / file;  // an absolute file name replaces the folder
    std::error_code code;
    // The error_code form does not throw: a missing path or one that cannot be examined gives
    // false, as a folder does, and becomes a script error here, before the address is registered.
    if (!std::filesystem::is_regular_file(path, code)) return fmt::format("no file {}", path.string());
    world_.web().ServeFile(url, path);
    return std::nullopt;
}

// Created by the first drive and reused by later ones. Its object is kept across scene loads
// because the runner holds on to the component, which would otherwise go away with the scene.
Autopilot& ScenarioRunner::TheAutopilot() {
    if (!autopilot_) {
        engine::GameObject& seat = world_.CreateObject("Autopilot");
        world_.DontDestroyOnLoad(seat);
        autopilot_ = seat.AddComponent<Autopilot>();
    }
    return *autopilot_;
}

// Drives until the named goal is reached or, without a name, until the level is won. Returns
// nothing on success, or the reason the drive ended early.
std::optional<std::string> ScenarioRunner::DriveTo(const std::optional<std::string>& name, double seconds) {
    if (!trailbus::UIManagerObject::instance) return std::string("no level is loaded: load GamePlay first");
    const engine::GameObject* named = name ? FindScenarioObject(world_, *name) : nullptr;
    // A goal matches by its own name or by being the object the lookup found, so a tag or a path
    // works too. It reads `*name`, so it may be called only when a name was given.
    const auto isIt = [&](const Autopilot::Reached& goal) {
        return goal.name == *name || (named && goal.object.Get() == named);
    };
    const std::string wanted = name ? fmt::format("the bus reached '{}'", *name) : "the level was won";
    const std::string notYet =
        name ? fmt::format("the bus has not reached '{}'", *name) : "the level is not won";
    // The autopilot takes the pedals: inputs held before are let go, and it lets go when done.
    heldAxes_.clear();
    Autopilot& autopilot = TheAutopilot();
    autopilot.SetEnabled(true);
    std::optional<std::string> error;
    const int limit = loop_.FramesFor(seconds);
    // The state is tested before each frame and once more after the last. With a limit of 120,
    // exactly 120 frames run before time is up; a goal already listed at the start ends the drive
    // without a frame.
    for (int frame = 0;; ++frame) {
        const auto& reached = autopilot.goalsReached();
        // Success is tested before any failure, so a goal reached in the same frame that ends the
        // level still counts.
        if (name ? std::any_of(reached.begin(), reached.end(), isIt)
                 : autopilot.outcome() == Autopilot::Outcome::Completed)
            break;
        std::string done;
        for (const Autopilot::Reached& goal : reached) done += (done.empty() ? "" : ", ") + goal.name;
        if (done.empty()) done = "none";
        // The reasons run from the most final to the least: a lost level, a level that ended, a
        // stuck autopilot, then the time limit. Completed can get here only when a name was given,
        // since without one it is the success tested above.
        if (autopilot.outcome() == Autopilot::Outcome::Failed) {
            error = fmt::format("the level failed before {}: \"{}\" (goals done: {})", wanted,
                                autopilot.failure(), done);
        } else if (autopilot.outcome() == Autopilot::Outcome::Completed ||
                   autopilot.outcome() == Autopilot::Outcome::TimeUp) {
            error = fmt::format("the level ended before {} (goals done: {})", wanted, done);
        } else if (!autopilot.failure().empty()) {
            error = fmt::format("the autopilot is stuck: {} (goals done: {})", autopilot.failure(), done);
        } else if (frame >= limit) {
            error = fmt::format("after {} s {} (goals done: {}; driving to {})", seconds, notYet, done,
                                autopilot.goal() ? autopilot.goal()->name() : "nothing");
        }
        if (error) break;
        RunFrames(1);
    }
    // Success and failure both leave the loop by `break`, so the autopilot is switched off either
    // way and later commands have the inputs to themselves.
    autopilot.SetEnabled(false);
    return error;
}

// Held inputs are written again before each frame, so they apply even if something changed the
// axis during the frame before. That is why a drive clears them first: they would overwrite the
// autopilot's pedals. A count of zero or less runs nothing.
void ScenarioRunner::RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        for (const auto& [axis, value] : heldAxes_) world_.input().SetAxis(axis, value);
        loop_.RunFrames(1);
    }
}

}  // namespace app
