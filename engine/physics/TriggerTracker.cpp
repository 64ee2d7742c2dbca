/*
 * Turns Bullet's contact manifolds into trigger events in a fixed order. Collect gathers the
 * touching pairs, compares them with the last step's and queues Enter, Stay and Exit; SendQueued
 * then runs the callbacks. EndPairsOf ends a collider's overlaps at once, even between those two
 * or from within a callback, and generation counters make the events already queued for it stale.
 */
#include "engine/physics/TriggerTracker.h"

#include "engine/physics/Collider.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

namespace engine {

TriggerTracker::TriggerTracker() {
    active_.reserve(kReservedOverlaps);
    found_.reserve(kReservedOverlaps);
    queued_.reserve(kReservedOverlaps);
}

void TriggerTracker::Collect(btDispatcher& dispatcher) {
    found_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject& a = *manifold.getBody0();
        const btCollisionObject& b = *manifold.getBody1();
        if (a.hasContactResponse() && b.hasContactResponse()) continue;  // no trigger among them
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            if (point.getDistance() > 0.0f) continue;  // near, not touching
            Collider* first = Collider::FromBullet(a, point.m_index0);
            Collider* second = Collider::FromBullet(b, point.m_index1);
            if (!first || !second) continue;
            if (!first->trigger_ && !second->trigger_) continue;
            if (first->body_ && first->body_ == second->body_) continue;  // parts of one body
            found_.push_back(MakePair(*first, *second));
        }
    }
    // A pair has one entry per contact point, up to four per manifold; sorting puts the copies
    // side by side, as unique needs.
    std::sort(found_.begin(), found_.end());
    found_.erase(
        std::unique(found_.begin(), found_.end(), [](const Pair& x, const Pair& y) { return x.SameAs(y); }),
        found_.end());

    // Both lists are sorted, so one walk over them gives the events in pair order. Every overlap
    // still tracked from the last step had its Enter sent.
    size_t oldIndex = 0;
    size_t newIndex = 0;
    // With A, B tracked and B, C found, the walk queues Exit for A, Stay for B and Enter for C.
    while (oldIndex < active_.size() || newIndex < found_.size()) {
        if (newIndex == found_.size() ||
            (oldIndex < active_.size() && active_[oldIndex] < found_[newIndex])) {
            Queue(TriggerDispatch::Phase::Exit, active_[oldIndex]);
            ++oldIndex;
        } else if (oldIndex == active_.size() || found_[newIndex] < active_[oldIndex]) {
            Queue(TriggerDispatch::Phase::Enter, found_[newIndex]);
            ++newIndex;
        } else {
            found_[newIndex].announced = true;
            Queue(TriggerDispatch::Phase::Stay, found_[newIndex]);
            ++oldIndex;
            ++newIndex;
        }
    }
    // The new list is in place before callbacks run, so EndPairsOf and FindActive work on the
    // current overlaps.
    active_.swap(found_);
}

void TriggerTracker::SendQueued() {
    for (size_t i = 0; i < queued_.size(); ++i) {
        const Event event = queued_[i];
        Collider& first = *event.pair.first;
        Collider& second = *event.pair.second;
        // An Exit needs no check: its pair has left active_, so EndPairsOf cannot have sent it
        // already.
        if (event.phase != TriggerDispatch::Phase::Exit) {
            // A callback before this one took a collider out of the world and ended the overlap.
            if (first.generation_ != event.firstGeneration || second.generation_ != event.secondGeneration)
                continue;
            if (event.phase == TriggerDispatch::Phase::Enter) {
                // Marked before sending, so that if the Enter callback itself ends the overlap,
                // EndPairsOf still sends the matching Exit.
                if (Pair* pair = FindActive(event.pair)) pair->announced = true;
            }
        }
        TriggerDispatch::SendBoth(event.phase, first, second);
    }
    queued_.clear();
}

void TriggerTracker::EndPairsOf(Collider& collider) {
    ++collider.generation_;
    ScratchStack<Pair>::Slice ended(ending_);
    // Pairs leave active_ before any callback runs, so a nested call cannot end them twice. Those
    // whose Enter was not sent go without an Exit.
    std::erase_if(active_, [&](const Pair& pair) {
        if (pair.first != &collider && pair.second != &collider) return false;
        if (pair.announced) ended.push_back(pair);
        return true;
    });
    for (size_t i = 0; i < ended.size(); ++i) {
        const Pair pair = ended[i];
        TriggerDispatch::SendBoth(TriggerDispatch::Phase::Exit, *pair.first, *pair.second);
    }
}

// The earlier-created collider comes first, so orders 7 and 3 give the same pair whichever way
// round Bullet reports them.
TriggerTracker::Pair TriggerTracker::MakePair(Collider& a, Collider& b) {
    if (b.order_ < a.order_) return {&b, &a, b.order_, a.order_, false};
    return {&a, &b, a.order_, b.order_, false};
}

void TriggerTracker::Queue(TriggerDispatch::Phase phase, const Pair& pair) {
    queued_.push_back({phase, pair, pair.first->generation_, pair.second->generation_});
}

TriggerTracker::Pair* TriggerTracker::FindActive(const Pair& pair) {
    // The binary search relies on active_ being sorted; erasing pairs keeps that order.
    auto at = std::lower_bound(active_.begin(), active_.end(), pair);
    return at != active_.end() && at->SameAs(pair) ? &*at : nullptr;
}

}  // namespace engine
