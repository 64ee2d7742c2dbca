/*
 * Keeps the unfilled slots and the injected failures as sets that the networks query.
 */
#include "services/ads/network/AdSimulation.h"

namespace trailbus {

void AdSimulation::SetFill(AdSlot slot, bool fills) {
    if (fills)
        unfilled_.erase(slot);
    else
        unfilled_.insert(slot);
}

void AdSimulation::FailNext(AdSlot slot, Stage stage) {
    failures_.insert({slot, stage});
}

// Erasing both tests and consumes the failure; one injected twice beforehand still fires once.
bool AdSimulation::TakeFailure(AdSlot slot, Stage stage) {
    return failures_.erase({slot, stage}) > 0;
}

}  // namespace trailbus
