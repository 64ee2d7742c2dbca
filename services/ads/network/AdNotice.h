#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace trailbus {

// A notice of the fallback ad network: listeners are added on the main thread and called on the
// network's notice thread, so the list is guarded. A listener is called outside the lock and may
// add or remove listeners; those take effect from the next notice.
template <class... Args>
class AdNotice {
public:
    using Callback = std::function<void(Args...)>;
    using ListenerId = uint32_t;

    ListenerId AddListener(Callback callback) {
        std::lock_guard lock(mutex_);
        listeners_.emplace_back(nextId_, std::move(callback));
        return nextId_++;
    }

    void RemoveAllListeners() {
        std::lock_guard lock(mutex_);
        listeners_.clear();
    }

    size_t ListenerCount() const {
        std::lock_guard lock(mutex_);
        return listeners_.size();
    }

    void Invoke(Args... args) {
        std::vector<std::pair<ListenerId, Callback>> listeners;
        {
            std::lock_guard lock(mutex_);
            listeners = listeners_;
        }
        for (auto& [id, callback] : listeners) callback(args...);
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<ListenerId, Callback>> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace trailbus
