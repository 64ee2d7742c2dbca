#pragma once

#include "engine/core/ScratchStack.h"
#include "engine/physics/TriggerDispatch.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class btDispatcher;

namespace engine {

class Collider;

// The overlaps of trigger colliders from one physics step to the next. An overlap sends Enter on
// the first step it is found, Stay on every later step, and Exit on the first step without it or
// as soon as either collider leaves the world. Events of a step are queued while it runs and sent
// after it, sorted by the creation order of the two colliders.
class TriggerTracker {
public:
    // Room for this many overlaps is made up front, so that the first contacts of a level allocate
    // nothing in the frame they happen.
    static constexpr size_t kReservedOverlaps = 64;

    TriggerTracker();

    // Reads the contacts Bullet found in the step just taken and queues the events they make.
    void Collect(btDispatcher& dispatcher);
    // Sends the queued events. Callbacks may disable, destroy or move anything: the events of a
    // collider that left the world in the meantime are dropped.
    void SendQueued();
    // The collider left the world: its overlaps end now and their exits are sent before this returns.
    void EndPairsOf(Collider& collider);

private:
    struct Pair {
        Collider* first;  // the one created first
        Collider* second;
        uint64_t firstOrder;
        uint64_t secondOrder;
        bool announced;  // its Enter went out, so ending it sends Exit
        bool operator<(const Pair& other) const {
            return firstOrder != other.firstOrder ? firstOrder < other.firstOrder
                                                  : secondOrder < other.secondOrder;
        }
        bool SameAs(const Pair& other) const {
            return firstOrder == other.firstOrder && secondOrder == other.secondOrder;
        }
    };
    struct Event {
        TriggerDispatch::Phase phase;
        Pair pair;
        uint32_t firstGeneration;
        uint32_t secondGeneration;
    };

    static Pair MakePair(Collider& a, Collider& b);
    void Queue(TriggerDispatch::Phase phase, const Pair& pair);
    Pair* FindActive(const Pair& pair);

    std::vector<Pair> active_;  // sorted
    std::vector<Pair> found_;   // this step's overlaps; kept to reuse its storage
    std::vector<Event> queued_;
    ScratchStack<Pair> ending_{kReservedOverlaps};  // EndPairsOf runs again from the exits it sends
};

}  // namespace engine
