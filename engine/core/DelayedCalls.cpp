/*
 * Keeps delayed calls in reusable slots, each linked into its owner's list, while small heap
 * entries order them by due time. Schedule puts an entry in incoming_, AcceptScheduled moves it to
 * the heap and RunDue fires it once due, so a call scheduled by a running call cannot fire in the
 * same RunDue, even with no delay. Cancelling frees the slot at once and leaves its entry behind
 * to be recognised as stale.
 */
#include "engine/core/DelayedCalls.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace engine {

void DelayedCalls::Schedule(Component& owner, std::string_view name, double dueTime,
                            std::function<void()> operation) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.owner = &owner;
    slot.operation = std::move(operation);
    slot.name = names_.Intern(name);
    slot.live = true;
    // New calls go to the front of the owner's doubly linked list, which lets Release unlink a
    // slot without a search.
    slot.prevOwned = -1;
    slot.nextOwned = owner.firstDelayedCall_;
    if (slot.nextOwned >= 0) slots_[slot.nextOwned].prevOwned = static_cast<int32_t>(index);
    owner.firstDelayedCall_ = static_cast<int32_t>(index);
    ++live_;
    incoming_.push_back({dueTime, nextSequence_++, index, slot.generation});
}

void DelayedCalls::Release(uint32_t index) {
    Slot& slot = slots_[index];
    if (slot.prevOwned >= 0) {
        slots_[slot.prevOwned].nextOwned = slot.nextOwned;
    } else {
        slot.owner->firstDelayedCall_ = slot.nextOwned;
    }
    if (slot.nextOwned >= 0) slots_[slot.nextOwned].prevOwned = slot.prevOwned;
    slot.owner = nullptr;
    slot.operation = nullptr;
    slot.live = false;
    ++slot.generation;  // heap entries that still point here are now stale
    freeSlots_.push_back(index);
    --live_;
}

void DelayedCalls::Cancel(Component& owner, std::string_view name) {
    uint32_t id = names_.Find(name);
    // Schedule interns each name it is given, so a name the table does not know has no calls.
    if (id == NameTable::kUnknown) return;
    for (int32_t i = owner.firstDelayedCall_; i >= 0;) {
        int32_t next = slots_[i].nextOwned;
        if (slots_[i].name == id) Release(static_cast<uint32_t>(i));
        i = next;
    }
}

void DelayedCalls::CancelAll(Component& owner) {
    while (owner.firstDelayedCall_ >= 0) Release(static_cast<uint32_t>(owner.firstDelayedCall_));
}

bool DelayedCalls::IsPending(const Component& owner, std::string_view name) const {
    uint32_t id = names_.Find(name);
    if (id == NameTable::kUnknown) return false;
    for (int32_t i = owner.firstDelayedCall_; i >= 0; i = slots_[i].nextOwned) {
        if (slots_[i].name == id) return true;
    }
    return false;
}

// The live flag alone is not enough, since a freed slot is reused. If a call in slot 3 at
// generation 0 is cancelled, the next call there has generation 1, and the old entry no longer
// matches.
bool DelayedCalls::IsCurrent(const Entry& entry) const {
    const Slot& slot = slots_[entry.slot];
    return slot.live && slot.generation == entry.generation;
}

void DelayedCalls::RunDue(double now) {
    while (!heap_.empty() && heap_.front().due <= now) {
        Entry entry = heap_.front();
        std::pop_heap(heap_.begin(), heap_.end(), Later{});
        heap_.pop_back();
        if (!IsCurrent(entry)) continue;
        // Take the operation out first: the call may schedule into this very slot's place.
        std::function<void()> operation = std::move(slots_[entry.slot].operation);
        // Released before it runs, so inside the operation this call no longer counts as pending
        // and cancelling its name cannot touch it.
        Release(entry.slot);
        operation();
    }
}

void DelayedCalls::AcceptScheduled() {
    for (const Entry& entry : incoming_) {
        if (!IsCurrent(entry)) continue;
        heap_.push_back(entry);
        std::push_heap(heap_.begin(), heap_.end(), Later{});
    }
    incoming_.clear();
    // Cancelled calls stay in the heap until they surface; rebuild when they outnumber the live.
    if (heap_.size() > 64 && heap_.size() > 2 * live_) {
        // incoming_ is empty by now, so live_ counts just the current entries in the heap. With
        // 100 entries and 40 live, 100 exceeds 80 and the heap is rebuilt; with 60 entries it is
        // left alone.
        std::erase_if(heap_, [this](const Entry& entry) { return !IsCurrent(entry); });
        std::make_heap(heap_.begin(), heap_.end(), Later{});
    }
}

}  // namespace engine
