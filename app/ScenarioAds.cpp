/*
 * Carries out a script's ad and remote lines against the running services. Remote lines go to the
 * analytics services; the rest go to the ad networks, either to their simulation or to the card on
 * screen. A returned text is the reason for failure, and nothing means success.
 */
#include "app/ScenarioAds.h"

#include "engine/core/Assert.h"
#include "engine/core/World.h"
#include "services/ads/network/AdNetworks.h"
#include "services/telemetry/AnalyticsServices.h"

namespace app {

namespace {

using Kind = ScenarioCommandKind;

}  // namespace

std::optional<std::string> ScenarioAds::Run(const ScenarioCommand& command, engine::World& world) {
    const std::vector<ScriptToken>& args = command.args;
    // Handled before the ad networks are looked up, so a remote line works without them.
    if (command.kind == Kind::Remote) {
        auto* services = world.FindObjectOfType<trailbus::AnalyticsServices>();
        if (!services) return "the remote configuration service is not running";
        services->SetRemoteValue(args[0].text, args[1].text);
        return std::nullopt;
    }
    auto* networks = world.FindObjectOfType<trailbus::AdNetworks>();
    if (!networks) return "the ad networks are not running";
    // May be null; only finish and close need a card, and each tests for it.
    trailbus::AdvertCard* card = networks->cardIfShown();
    switch (command.kind) {
        case Kind::AdsFill:
            // Run checks neither the argument count nor the slot name, so the command must arrive
            // with both already valid.
            networks->simulation.SetFill(*trailbus::AdSlot::Parse(args[0].text), args[1].text == "on");
            return std::nullopt;
        case Kind::AdsFail:
            networks->simulation.FailNext(*trailbus::AdSlot::Parse(args[0].text),
                                          args[1].text == "load" ? trailbus::AdSimulation::Stage::Load
                                                                 : trailbus::AdSimulation::Stage::Display);
            return std::nullopt;
        case Kind::AdsFinish:
            if (!card || card->Watched()) return "no advert is playing on screen";
            card->Finish();
            return std::nullopt;
        case Kind::AdsClose:
            if (!card) return "no advert is on screen";
            card->Close();
            return std::nullopt;
        default:
            break;
    }
    TB_CHECK(false, "only ad and remote lines reach the runner's ad commands");
    return std::nullopt;
}

}  // namespace app
