/*
 * Carries out the `clock` and `review` lines of a scenario on the world's clock and review store,
 * returning nothing on success and the reason otherwise.
 */
#include "app/ScenarioStandIns.h"

#include "engine/core/Assert.h"
#include "engine/core/World.h"
#include "engine/platform/CalendarTime.h"
#include "engine/platform/Device.h"
#include "services/review/ReviewStore.h"

namespace app {

namespace {

using Kind = ScenarioCommandKind;

}  // namespace

std::optional<std::string> ScenarioStandIns::Run(const ScenarioCommand& command, engine::World& world) {
    const std::vector<ScriptToken>& args = command.args;
    switch (command.kind) {
        case Kind::ClockSet:
            // The dereference relies on Parse having accepted this text as a DATETIME.
            world.device().clock.Set(*engine::CalendarTime::ParseDateTime(args[0].text));
            return std::nullopt;
        case Kind::ClockAdvance:
            world.device().clock.Advance(args[0].intValue);
            return std::nullopt;
        default:
            break;
    }
    // Looked up only after the clock lines have returned, so that they work in a world without a
    // review store.
    auto* store = world.FindObjectOfType<trailbus::ReviewStore>();
    if (!store) return "the store's review stand-in is not running";
    if (command.kind == Kind::ReviewSucceed) {
        store->Succeed();
        return std::nullopt;
    }
    TB_CHECK(command.kind == Kind::ReviewFail, "only clock and review lines reach the stand-ins");
    // The form is `request|launch CODE`: the choice is the first argument and the code, already
    // checked by name, the second.
    const trailbus::ReviewErrorCode code = *trailbus::ReviewErrorCodeNamed(args[1].text);
    if (args[0].text == "request") {
        store->FailRequests(code);
    } else {
        store->FailLaunches(code);
    }
    return std::nullopt;
}

}  // namespace app
