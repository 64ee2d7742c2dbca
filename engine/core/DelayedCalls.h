#pragma once

#include "engine/core/NameTable.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

class Component;

// Named operations of components, due after a number of scaled seconds. Calls fire in the order
// (due time, order scheduled); one scheduled during a frame is due at the next frame at the
// earliest. Cancelling is by name or all of a component's own, and always safe, also from inside a
// call that is running.
class DelayedCalls {
public:
    explicit DelayedCalls(NameTable& names) : names_(names) {}

    void Schedule(Component& owner, std::string_view name, double dueTime, std::function<void()> operation);
    void Cancel(Component& owner, std::string_view name);
    void CancelAll(Component& owner);
    bool IsPending(const Component& owner, std::string_view name) const;
    size_t PendingCount() const { return live_; }

    // Runs every call due at or before `now` that was scheduled before this frame.
    void RunDue(double now);
    // Makes this frame's new calls eligible from the next frame on.
    void AcceptScheduled();

private:
    struct Slot {
        Component* owner = nullptr;
        std::function<void()> operation;
        uint32_t name = 0;
        uint32_t generation = 0;
        int32_t prevOwned = -1;
        int32_t nextOwned = -1;
        bool live = false;
    };
    struct Entry {
        double due;
        uint64_t sequence;
        uint32_t slot;
        uint32_t generation;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
        }
    };

    void Release(uint32_t slot);
    bool IsCurrent(const Entry& entry) const;

    NameTable& names_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Entry> heap_;      // eligible calls, a binary heap ordered by Later
    std::vector<Entry> incoming_;  // scheduled this frame
    uint64_t nextSequence_ = 0;
    size_t live_ = 0;
};

}  // namespace engine
