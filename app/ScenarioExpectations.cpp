/*
 * Compares the world as it stands with what one `expect` line asks, and returns nothing on
 * agreement or the wanted and found texts on a difference. Check picks a helper by the command's
 * kind and hands it the tokens; event lines go on to ScenarioEvents. Helpers that concern an
 * object look it up by name, so a missing object comes back as an ordinary mismatch and not as a
 * script error. The world is only read and no frame is run, so an expectation sees the state that
 * earlier commands left.
 */
#include "app/ScenarioExpectations.h"

#include "app/ScenarioEvents.h"
#include "app/ScenarioValues.h"
#include "app/SceneQuery.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace app {
namespace {

using Kind = ScenarioCommandKind;

// A missing object fails both forms, so expecting `inactive` does not pass on a mistyped name;
// ExpectGone is the check for absence. The state in the hierarchy decides, not the object's own
// flag.
std::optional<Mismatch> CheckActive(const engine::World& world, const std::string& name, bool active) {
    const engine::GameObject* object = FindScenarioObject(world, name);
    std::string_view wanted = active ? "active" : "inactive";
    if (!object) return Mismatch{std::string(wanted), fmt::format("no object '{}'", name)};
    if (object->ActiveInHierarchy() == active) return std::nullopt;
    // The object's own flag is on yet the hierarchy says inactive, so an ancestor is switched off.
    if (active && object->ActiveSelf())
        return Mismatch{std::string(wanted), "inactive (a parent is inactive)"};
    return Mismatch{std::string(wanted), active ? "inactive" : "active"};
}

std::optional<Mismatch> CheckText(const engine::World& world, const std::string& name,
                                  const ScriptToken& text) {
    const engine::GameObject* object = FindScenarioObject(world, name);
    if (!object) return Mismatch{text.Written(), fmt::format("no object '{}'", name)};
    const engine::Text* widget = object->GetComponent<engine::Text>();
    if (!widget) return Mismatch{text.Written(), fmt::format("'{}' has no text widget", name)};
    if (widget->text == text.text) return std::nullopt;
    // Wrapped in a String token so that the found text goes through the same Written() as the
    // expected one.
    return Mismatch{text.Written(), ScriptToken{ScriptToken::Type::String, widget->text}.Written()};
}

// A null `value` asks for the key to be absent, so one function serves both pref expectations:
// with a value, an absent key or a different value fails; without one, any stored value fails and
// is shown.
std::optional<Mismatch> CheckPref(const engine::World& world, const std::string& key,
                                  const ScriptToken* value) {
    std::optional<engine::PrefsStore::Value> stored = world.prefs().Find(key);
    std::string wanted = value ? value->Written() : "no value";
    if (!stored) return value ? std::optional<Mismatch>(Mismatch{wanted, "no value"}) : std::nullopt;
    if (value && PrefMatches(*stored, *value)) return std::nullopt;
    return Mismatch{wanted, PrefText(*stored)};
}

std::optional<Mismatch> CheckTimescale(const engine::World& world, double scale) {
    // The engine keeps a float; the script's decimal is compared as the float it would be set to.
    double expected = static_cast<float>(scale);
    double actual = world.time().timeScale();
    // The relative tolerance is far below the gap between neighbouring floats, so the float cast
    // above matters: 0.1 as a double and as a float differ by about 1.5e-9, while the tolerance
    // there is 1e-10. Two zeros pass because the test is `<=`. An infinite actual scale has to be
    // ruled out first, since its difference and its tolerance would both be infinite and compare
    // as equal.
    if (std::isfinite(actual) &&
        std::abs(actual - expected) <= 1e-9 * std::max(std::abs(actual), std::abs(expected)))
        return std::nullopt;
    return Mismatch{FloatText(static_cast<float>(expected)), FloatText(static_cast<float>(actual))};
}

// The last toast the game showed.
std::optional<Mismatch> CheckToast(const engine::World& world, const ScriptToken& text) {
    const std::vector<std::string>& toasts = world.device().toasts();
    if (toasts.empty()) return Mismatch{text.Written(), "no toast"};
    if (toasts.back() == text.text) return std::nullopt;
    return Mismatch{text.Written(), ScriptToken{ScriptToken::Type::String, toasts.back()}.Written()};
}

// For messages only; the checks compare unrounded values, so a miss of 0.504 m against 0.50 m
// fails although both print as 0.50.
std::string PositionText(const glm::vec3& position) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", position.x, position.y, position.z);
}

// Within `distance` metres of the point, given in the world or, after "at OTHER", in OTHER's frame
// (metres to its right, up and ahead); a script that leaves the distance out allows half a metre.
std::optional<Mismatch> CheckPosition(const engine::World& world, const std::vector<ScriptToken>& args) {
    // The type of the second token decides the layout. A number there means X Y Z at 1 to 3 and
    // the distance at 4; otherwise it names OTHER, and they move to 2 to 4 and 5.
    const bool relative = !args[1].IsNumber();
    const size_t first = relative ? 2 : 1;
    glm::vec3 wanted(args[first].floatValue, args[first + 1].floatValue, args[first + 2].floatValue);
    const float distance = args.size() > first + 3 ? static_cast<float>(args[first + 3].floatValue) : 0.5f;
    if (relative) {
        const engine::GameObject* other = FindScenarioObject(world, args[1].text);
        if (!other)
            return Mismatch{fmt::format("a place by '{}'", args[1].text),
                            fmt::format("no object '{}'", args[1].text)};
        // The offset is turned by OTHER's rotation and then added to its position; scale plays no
        // part. With OTHER at (10, 0, 5) turned half round about Y, the offset (0, 0, 2) becomes
        // (0, 0, -2) and the place is (10, 0, 3).
        wanted = other->transform.position() + other->transform.rotation() * wanted;
    }
    std::string expected = fmt::format("{} within {:.2f} m", PositionText(wanted), distance);
    const engine::GameObject* object = FindScenarioObject(world, args[0].text);
    if (!object) return Mismatch{expected, fmt::format("no object '{}'", args[0].text)};
    glm::vec3 actual = object->transform.position();
    if (glm::distance(actual, wanted) <= distance) return std::nullopt;
    return Mismatch{expected,
                    fmt::format("{}, {:.2f} m away", PositionText(actual), glm::distance(actual, wanted))};
}

// An image's filled fraction; a script that leaves the tolerance out allows 0.02.
std::optional<Mismatch> CheckFill(const engine::World& world, const std::vector<ScriptToken>& args) {
    const float wanted = static_cast<float>(args[1].floatValue);
    const float tolerance = args.size() > 2 ? static_cast<float>(args[2].floatValue) : 0.02f;
    std::string expected = fmt::format("filled {:.3f} within {:.3f}", wanted, tolerance);
    const engine::GameObject* object = FindScenarioObject(world, args[0].text);
    if (!object) return Mismatch{expected, fmt::format("no object '{}'", args[0].text)};
    const auto* image = object->GetComponent<engine::Image>();
    if (!image) return Mismatch{expected, fmt::format("'{}' has no image", args[0].text)};
    if (std::abs(image->fillAmount() - wanted) <= tolerance) return std::nullopt;
    return Mismatch{expected, fmt::format("filled {:.3f}", image->fillAmount())};
}

// Some source plays the clip of that name now.
std::optional<Mismatch> CheckSound(const engine::World& world, const std::string& clip) {
    // Collects the other clips heard on the way, for the message only: a failed check for one clip
    // may report "engine, wind". A match returns at once and drops the list.
    std::string playing;
    for (const engine::GameObject* object : AllObjects(world)) {
        for (const engine::AudioSource* source : object->GetComponents<engine::AudioSource>()) {
            if (!source->clip || !source->isPlaying()) continue;
            if (source->clip->name() == clip) return std::nullopt;
            playing += (playing.empty() ? "" : ", ") + source->clip->name();
        }
    }
    return Mismatch{fmt::format("'{}' playing", clip), playing.empty() ? "nothing playing" : playing};
}

// NAME's forward (+Z) points at OTHER, seen from above, within DEGREES (10 when left out).
std::optional<Mismatch> CheckFacing(const engine::World& world, const std::vector<ScriptToken>& args) {
    const float allowed = args.size() > 2 ? static_cast<float>(args[2].floatValue) : 10.0f;
    std::string expected = fmt::format("facing '{}' within {:.1f} degrees", args[1].text, allowed);
    const engine::GameObject* object = FindScenarioObject(world, args[0].text);
    const engine::GameObject* target = FindScenarioObject(world, args[1].text);
    // When both objects are missing, the first name is the one reported.
    if (!object || !target)
        return Mismatch{expected, fmt::format("no object '{}'", (object ? args[1] : args[0]).text)};
    const glm::vec3 forward = object->transform.forward();
    const glm::vec3 toTarget = target->transform.position() - object->transform.position();
    const glm::vec2 a(forward.x, forward.z);
    const glm::vec2 b(toTarget.x, toTarget.z);
    // An object pointing straight up, or a target right above it, leaves almost no length once Y
    // is dropped. Normalizing that would divide by about zero, so it is reported as a mismatch.
    if (glm::length(a) < 1e-4f || glm::length(b) < 1e-4f)
        return Mismatch{expected, "no direction from above"};
    // Rounding can push the dot product just past 1, where acos gives NaN, hence the clamp. The
    // angle runs from 0 to 180 with no side to it: forward (0, 0, 1) and a target 3 right, 7 up
    // and 3 ahead give 45 degrees, the height being ignored.
    const float degrees =
        glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
    if (degrees <= allowed) return std::nullopt;
    return Mismatch{expected, fmt::format("{:.1f} degrees off", degrees)};
}

// Some component of NAME has a delayed call CALL pending, or none has.
std::optional<Mismatch> CheckPending(const engine::World& world, const std::vector<ScriptToken>& args,
                                     bool pending) {
    std::string expected =
        fmt::format("{}'{}' pending on '{}'", pending ? "" : "no ", args[1].text, args[0].text);
    const engine::GameObject* object = FindScenarioObject(world, args[0].text);
    if (!object) return Mismatch{expected, fmt::format("no object '{}'", args[0].text)};
    bool found = false;
    // One component with the call pending is enough. A missing object has already failed above,
    // even when no pending call is wanted.
    for (const auto& component : object->components()) found |= component->IsInvoking(args[1].text);
    if (found == pending) return std::nullopt;
    return Mismatch{expected, found ? "pending" : "not pending"};
}

// NAME's camera clears to the sky, a colour, depth only or nothing before it draws.
std::optional<Mismatch> CheckClears(const engine::World& world, const std::vector<ScriptToken>& args) {
    // Indexed by the numeric value of clearFlags, so the names must stay in the order of that
    // enum, and a new enumerator needs a name here.
    constexpr std::string_view kNames[] = {"skybox", "color", "depth", "nothing"};
    std::string expected = fmt::format("clears {}", args[1].text);
    const engine::GameObject* object = FindScenarioObject(world, args[0].text);
    if (!object) return Mismatch{expected, fmt::format("no object '{}'", args[0].text)};
    const auto* camera = object->GetComponent<engine::Camera>();
    if (!camera) return Mismatch{expected, fmt::format("'{}' has no camera", args[0].text)};
    const std::string_view actual = kNames[static_cast<size_t>(camera->clearFlags)];
    if (actual == args[1].text) return std::nullopt;
    return Mismatch{expected, fmt::format("clears {}", actual)};
}

}  // namespace

// The tokens are read by position with no count test except for optional ones, so `command` must
// already hold the arguments its kind requires.
std::optional<Mismatch> ScenarioExpectations::Check(const ScenarioCommand& command,
                                                    const engine::World& world) {
    const std::vector<ScriptToken>& args = command.args;
    switch (command.kind) {
        case Kind::ExpectActive:
            return CheckActive(world, args[0].text, true);
        case Kind::ExpectInactive:
            return CheckActive(world, args[0].text, false);
        case Kind::ExpectGone:
            // Only existence is tested: an object that the lookup still finds fails this, whether
            // it is active or not.
            if (!FindScenarioObject(world, args[0].text)) return std::nullopt;
            return Mismatch{"no such object", "it is still in the scene"};
        case Kind::ExpectText:
            return CheckText(world, args[0].text, args[1]);
        case Kind::ExpectPref:
            return CheckPref(world, args[0].text, &args[1]);
        case Kind::ExpectNoPref:
            return CheckPref(world, args[0].text, nullptr);
        case Kind::ExpectEvent:
        case Kind::ExpectNoEvent: {
            std::optional<std::string> service;
            if (args.size() > 1) service = args[1].text;
            return ScenarioEvents::Check(args[0].text, service, command.kind == Kind::ExpectEvent);
        }
        case Kind::ExpectTimescale:
            return CheckTimescale(world, args[0].floatValue);
        case Kind::ExpectPosition:
            return CheckPosition(world, args);
        case Kind::ExpectToast:
            return CheckToast(world, args[0]);
        case Kind::ExpectFill:
            return CheckFill(world, args);
        case Kind::ExpectSound:
            return CheckSound(world, args[0].text);
        case Kind::ExpectFacing:
            return CheckFacing(world, args);
        case Kind::ExpectPending:
            return CheckPending(world, args, true);
        case Kind::ExpectNoPending:
            return CheckPending(world, args, false);
        case Kind::ExpectClears:
            return CheckClears(world, args);
        default:
            break;
    }
    // Returning nothing means that the expectation held, so a new expect kind needs its own case
    // above and must not fall through to here.
    TB_CHECK(false, "only expect lines are checked");
    return std::nullopt;
}

}  // namespace app
