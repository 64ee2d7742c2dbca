#pragma once

#include "services/ads/network/AdSlot.h"

#include <set>

namespace trailbus {

// How the simulated ad networks behave: how long loads and adverts take, which formats fill, and
// failures injected for the next load or show of a format. Every slot fills until told otherwise.
// Main thread only.
class AdSimulation {
public:
    enum class Stage { Load, Display };

    float loadSeconds = 0.5f;        // real seconds from a load request to its answer
    float advertSeconds = 5.0f;      // real seconds a full-screen advert plays before it is watched
    float initializeSeconds = 0.2f;  // real seconds a network takes to start

    bool Fills(AdSlot slot) const { return !unfilled_.contains(slot); }
    void SetFill(AdSlot slot, bool fills);
    // The next load (or show) of the slot fails with an error code.
    void FailNext(AdSlot slot, Stage stage);
    // True, once, when a failure was injected for this stage of the slot.
    bool TakeFailure(AdSlot slot, Stage stage);

private:
    std::set<AdSlot> unfilled_;
    std::set<std::pair<AdSlot, Stage>> failures_;
};

}  // namespace trailbus
